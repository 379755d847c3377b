/* Snapshots of the hardware: which devices and channels there are, and what they can do.
 *
 * A field named cardWordN, cardByteN or channelWordN is the driver's value at that place of its
 * card or channel information. The library hands it on without knowing what it means.
 *
 * A 32-bit version holds major (bits 24-31), minor (16-23) and build (0-15). A 64-bit version holds
 * the same in its high half, then an extension (bits 8-23) and a sub-number (0-7).
 */
#ifndef KQZAPI_SNAPSHOT_H
#define KQZAPI_SNAPSHOT_H

#include "status.h"

#define QZ_CLASSIC_MAX_CHANNELS 64u
/* The channel index of a remote channel that no local channel with an 8-bit index carries. */
#define QZ_CLASSIC_NO_CHANNEL 0xFFu

/* The parameters that a channel's bus has at the moment. */
typedef struct s_qz_snapshot_bus_params {
  uint32_t busType;
  union {
    struct {
      uint32_t bitRate;
      uint8_t sjw;
      uint8_t tseg1;
      uint8_t tseg2;
      uint8_t sam;
      uint8_t outputMode;
    } can;
    uint8_t raw[28];
  } data;
} s_qz_snapshot_bus_params;
QZ_ASSERT_SIZE(s_qz_snapshot_bus_params, 32);

#pragma pack(push, 1)

/* A channel that is away has its index and its mask, and is otherwise zero. */
typedef struct s_qz_classic_channel_drv_config {
  char name[32];
  uint8_t hwType;
  uint8_t hwIndex;
  uint8_t hwChannel;
  uint16_t transceiverType;
  uint16_t channelWord68;
  uint16_t channelWord70;
  uint8_t channelIndex;
  uint64_t channelMask;
  uint32_t capabilities;
  uint32_t busCapabilities; /* Two sets of QZ_BUS_ bits, one in each half. */
  uint8_t stateFlag;
  uint32_t connectedBusType;
  s_qz_snapshot_bus_params busParams;
  uint32_t reserved95;
  uint32_t version0;
  uint32_t infoVersion;
  uint32_t version1;
  uint32_t version2;
  uint32_t version3;
  uint32_t cardVersionWord;
  uint32_t channelWord116;
  uint32_t reserved127;
  uint32_t cardRates;
  uint32_t channelWord120;
  uint32_t cardWord256;
  uint32_t cardWord280;
  uint32_t serialNumber;
  uint32_t articleNumber;
  char transceiverName[32];
  uint32_t transceiverFlags;
  /* The electrical data are those of s_qz_ex_channel_drv_config, some in coarser units. */
  uint32_t electricalData0; /* Divided by 1000. */
  uint8_t electricalData1;  /* Divided by 1000. */
  uint8_t electricalData2;  /* Divided by 1000. */
  uint8_t cardWord260;
  uint8_t modeCode;
  uint16_t electricalData3; /* Divided by 10. */
  uint16_t electricalData4; /* Divided by 10. */
  uint32_t electricalData5;
  uint8_t channelWord124;
  uint8_t channelWord132;
  uint16_t channelWord128;
  uint16_t electricalData6;
  uint16_t electricalData7;
  uint8_t reserved215[12];
} s_qz_classic_channel_drv_config;
QZ_ASSERT_SIZE(s_qz_classic_channel_drv_config, 227);

typedef struct s_qz_classic_drv_config {
  uint32_t dllVersion;
  uint32_t channelCount;
  uint8_t reserved[40];
  s_qz_classic_channel_drv_config channel[QZ_CLASSIC_MAX_CHANNELS];
} s_qz_classic_drv_config;
QZ_ASSERT_SIZE(s_qz_classic_drv_config, 14576);

#pragma pack(pop)

QZ_BEGIN_DECLARATIONS

/* Looks for channels, and describes the first 64 in `config` (out), each at its channel index. */
QZstatus qzGetDriverConfig(s_qz_classic_drv_config* config);

QZ_END_DECLARATIONS

#endif
