/* Types and constants that all families share. */
#ifndef KQZAPI_TYPES_H
#define KQZAPI_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define QZ_BEGIN_DECLARATIONS extern "C" {
#define QZ_END_DECLARATIONS }
#else
#define QZ_BEGIN_DECLARATIONS
#define QZ_END_DECLARATIONS
#endif

/* Stops a build whose packing rules would lay a record out differently. */
#define QZ_ASSERT_SIZE(type, size) typedef char qz_size_of_##type[sizeof(type) == (size) ? 1 : -1]

/* A Windows HANDLE. */
typedef void* QZhandle;

/* One unit of UTF-16 text. */
#if WCHAR_MAX <= 0xFFFF
typedef wchar_t QZwchar;
#else
typedef uint16_t QZwchar;
#endif

#define QZ_BUS_CAN 0x1u
#define QZ_BUS_LIN 0x2u
#define QZ_BUS_FLEXRAY 0x4u
#define QZ_BUS_AFDX 0x8u
#define QZ_BUS_MOST 0x10u
#define QZ_BUS_DAIO 0x40u
#define QZ_BUS_J1708 0x100u
#define QZ_BUS_STREAM 0x200u
#define QZ_BUS_KEY_PAD 0x400u
#define QZ_BUS_KLINE 0x800u
#define QZ_BUS_ETHERNET 0x1000u
#define QZ_BUS_ARINC429 0x2000u
#define QZ_BUS_GNSS 0x4000u
#define QZ_BUS_W11P 0x8000u
#define QZ_BUS_SENT 0x10000u
#define QZ_BUS_STATUS 0x20000u

/* The hardware type of the virtual CAN bus. */
#define QZ_HW_TYPE_VIRTUAL 1u

/* Values of TsClockUuid.format. */
#define QZ_CLOCK_ID_UNDEFINED 0u
#define QZ_CLOCK_ID_DEVICE 1u
#define QZ_CLOCK_ID_EUI64 2u
#define QZ_CLOCK_ID_LOCAL_PC 3u
#define QZ_CLOCK_ID_SUB_DEVICE 4u
#define QZ_CLOCK_ID_PC_GUID 5u
#define QZ_CLOCK_ID_PERFORMANCE_COUNTER 6u
#define QZ_CLOCK_ID_EXTERNAL 7u
#define QZ_CLOCK_ID_EUI64_PORT 8u

/* The identity of a hardware clock. Two identities are equal when all their bytes are. */
typedef struct TsClockUuid {
  uint32_t format;
  union {
    uint8_t raw[40];
    struct {
      uint32_t articleNumber;
      uint32_t serialNumber;
      uint32_t clockId;
    } device;
    struct {
      uint32_t articleNumber;
      uint32_t serialNumber;
      uint32_t reserved;
      uint32_t clockId;
      uint32_t subHwType;
    } subDevice;
    struct {
      uint8_t guid[16];
      uint32_t subHwType;
      uint32_t clockId;
    } pcGuid;
    struct {
      uint8_t address[8];
      uint32_t portNumber; /* QZ_CLOCK_ID_EUI64_PORT only. */
    } eui64;
  } id;
} TsClockUuid;
QZ_ASSERT_SIZE(TsClockUuid, 44);

#endif
