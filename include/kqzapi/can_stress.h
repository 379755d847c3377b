/* CAN stress: disturbing a bus on purpose. The library checks a request's frame and hands it on.
 *
 * Every call needs a port from qzCreatePort (else QZ_ERR_INVALID_PORT_ACCESS_TYPE), one channel
 * index (else QZ_ERR_INVALID_CHAN_INDEX) and, unless it only reads, init access (else
 * QZ_ERR_INIT_ACCESS_MISSING). A header with another command gives QZ_ERR_INVALID_TAG; with
 * another size, QZ_ERR_INVALID_SIZE; with a reserved byte set, QZ_ERR_INVALID_RESERVED_FLD.
 */
#ifndef KQZAPI_CAN_STRESS_H
#define KQZAPI_CAN_STRESS_H

#include "status.h"

/* The commands that have a function of their own, and the size of each request. */
#define QZ_CAN_STRESS_TRIGGER_TIMING 1185     /* 40 bytes */
#define QZ_CAN_STRESS_CONFIGURE_PULSE 1191    /* 36 bytes */
#define QZ_CAN_STRESS_TRIGGER_NOW 1192        /* 32 bytes */
#define QZ_CAN_STRESS_DEACTIVATE_TRIGGER 1193 /* 24 bytes */
#define QZ_CAN_STRESS_ANALOG_DEFINITIONS 1194 /* 24 bytes */
#define QZ_CAN_STRESS_ANALOG_VALUES 1195      /* 32 bytes */
#define QZ_CAN_STRESS_CONFIGURE_ANALOG 1196   /* 24 bytes */
#define QZ_CAN_STRESS_GENERATE_PULSE 1197     /* 24 bytes */
#define QZ_CAN_STRESS_DEACTIVATE_STRESS 1198  /* 28 bytes */

/* The start of every request. The device alone knows what follows it. */
typedef struct CanStressRequestHeader {
  uint32_t size; /* Of the whole request. */
  uint16_t command;
  uint16_t parameter;
  uint8_t channel; /* Must be 0, else QZ_ERR_INVALID_CHAN_INDEX. */
  uint8_t reserved[3];
} CanStressRequestHeader;
QZ_ASSERT_SIZE(CanStressRequestHeader, 12);

typedef struct CanStressAnalogComponent {
  uint8_t opaque[12];
} CanStressAnalogComponent;
QZ_ASSERT_SIZE(CanStressAnalogComponent, 12);

typedef struct CanStressAnalogComponentList {
  CanStressRequestHeader header;
  uint32_t count;
  CanStressAnalogComponent* items;
} CanStressAnalogComponentList;
QZ_ASSERT_SIZE(CanStressAnalogComponentList, 24);

typedef struct CanStressAnalogValueList {
  CanStressRequestHeader header;
  uint32_t parameters[2];
  uint32_t count;
  uint32_t* values;
} CanStressAnalogValueList;
QZ_ASSERT_SIZE(CanStressAnalogValueList, 32);

QZ_BEGIN_DECLARATIONS

/* Sends one of the commands 1184 (9,248 bytes), 1186 (16), 1187 (24), 1188 (280), 1189 (2,072),
 * 1190 (32) and 1199 (28; needs no init access). QZ_ERR_WRONG_PARAMETER unless the word at offset
 * 16 is 1 to 4,096 in command 1184, and 1 to 590 in command 1189. */
QZstatus qzCanStressConfigure(uint32_t portHandle, uint64_t selector,
                              const CanStressRequestHeader* request);

/* Sets when a trigger fires. */
QZstatus qzCanStressConfigureTriggerTiming(uint32_t portHandle, uint64_t selector,
                                           const CanStressRequestHeader* request);

/* Describes a pulse. */
QZstatus qzCanStressConfigurePulse(uint32_t portHandle, uint64_t selector,
                                   const CanStressRequestHeader* request);

/* Fires a trigger at once. */
QZstatus qzCanStressTriggerNow(uint32_t portHandle, uint64_t selector,
                               const CanStressRequestHeader* request);

/* Disarms a trigger. */
QZstatus qzCanStressDeactivateTrigger(uint32_t portHandle, uint64_t selector,
                                      const CanStressRequestHeader* request);

/* Puts a pulse on the bus. */
QZstatus qzCanStressGeneratePulse(uint32_t portHandle, uint64_t selector,
                                  const CanStressRequestHeader* request);

/* Ends a disturbance. */
QZstatus qzCanStressDeactivateStress(uint32_t portHandle, uint64_t selector,
                                     const CanStressRequestHeader* request);

/* Reads up to `count` definitions, 15 at most, into `items`, and writes how many. With null
 * `items` it only writes the device's count. With QZ_INVALID_PORT_HANDLE, `selector` is any
 * channel's index, and one that cannot be opened gives QZ_ERROR. */
QZstatus qzCanStressGetAnalogComponentDefinitions(uint32_t portHandle, uint64_t selector,
                                                  CanStressAnalogComponentList* request);

/* Reads up to `count` values, 50 at most, and writes how many. Also works without a port. */
QZstatus qzCanStressGetAnalogComponentValues(uint32_t portHandle, uint64_t selector,
                                             CanStressAnalogValueList* request);

/* Sends `count` components, at least one. QZ_ERR_NO_SYSTEM_RESOURCES when memory runs out. */
QZstatus qzCanStressConfigureAnalogComponents(uint32_t portHandle, uint64_t selector,
                                              const CanStressAnalogComponentList* request);

QZ_END_DECLARATIONS

#endif
