/* Snapshots of the hardware: which devices and channels there are, and what they can do.
 *
 * A field named cardWordN, cardByteN, cardVersionN or channelWordN is the driver's value at that
 * place of its card or channel information. The library hands it on without knowing what it means.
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

/* A device index or a link that leads nowhere. */
#define QZ_EX_NO_INDEX 0xFFFFFFFFu

typedef struct s_qz_ex_drv_config_header {
  uint64_t dllVersion;
  uint32_t deviceCount;
  uint32_t channelCount;
  uint32_t deviceRecordSize; /* The full sizes, as this library knows the records. */
  uint32_t channelRecordSize;
  uint32_t dllBuildTime;
  uint8_t reserved[36];
} s_qz_ex_drv_config_header;
QZ_ASSERT_SIZE(s_qz_ex_drv_config_header, 64);

typedef struct s_qz_ex_device_drv_config {
  char name[48];
  uint32_t hwType;
  uint32_t hwIndex;
  uint32_t serialNumber;
  uint32_t articleNumber;
  uint64_t version0;
  uint64_t version1;
  uint64_t cardVersion256;
  uint64_t version2;
  uint64_t cardVersion280;
  uint64_t version3;
  uint32_t cardVersionWord;
  uint32_t cardRates;
  uint64_t cardVersion268;
  uint64_t cardVersion272;
  int32_t cardWord276;
  uint32_t cardWord260;
  int32_t channelWord132;
  uint32_t firstChannel;        /* In the array of channels. */
  uint32_t channelCount;        /* Up to the first channel that is away. */
  uint32_t firstAttachedDevice; /* The remote devices behind this one, or QZ_EX_NO_INDEX. */
  uint32_t attachedDeviceCount;
  uint32_t isRemote;
  uint32_t cardWord284;
  int32_t cardByte288;
  uint32_t cardWord296;
  uint32_t cardByte295;
  int32_t cardByte289;
  int32_t cardByte290;
  int32_t cardByte291;
  uint32_t cardWord300;
  uint32_t cardWord308;
  uint32_t cardWord316;
  uint32_t cardWord324;
  uint32_t cardWord328;
} s_qz_ex_device_drv_config;
QZ_ASSERT_SIZE(s_qz_ex_device_drv_config, 216);

/* A channel that is away has its index and the device QZ_EX_NO_INDEX, and is otherwise zero. */
typedef struct s_qz_ex_channel_drv_config {
  uint32_t hwChannel;
  uint32_t channelIndex; /* Of a remote channel: that of its carrier, or QZ_EX_NO_INDEX. */
  uint32_t deviceIndex;
  uint32_t attachedChannel; /* The remote channel that this one carries, or QZ_EX_NO_INDEX. */
  uint32_t infoVersion;
  uint32_t stateFlag;
  uint64_t capabilities;
  uint64_t reserved32;
  uint64_t busCapabilities; /* QZ_BUS_ bits, as are the next two. */
  uint64_t busCapabilities2;
  uint64_t connectedBusType;
  s_qz_snapshot_bus_params busParams;
  uint32_t modeCode;
  char transceiverName[48];
  uint32_t transceiverType;
  uint32_t transceiverStatus;
  uint32_t channelWord120;
  uint64_t transceiverVersion;
  uint32_t transceiverFlags;
  uint32_t electricalData[8];
  uint32_t rate;
} s_qz_ex_channel_drv_config;
QZ_ASSERT_SIZE(s_qz_ex_channel_drv_config, 208);

#define QZ_CONFIG2_MAX_DEVICES 64u
#define QZ_CONFIG2_MAX_CHANNELS 512u
#define QZ_CONFIG2_DEVICE_SIZE 168u
#define QZ_CONFIG2_CHANNEL_SIZE 204u

#pragma pack(push, 4)

/* The extended snapshot in one block. Its records are the first bytes of an
 * s_qz_ex_device_drv_config or s_qz_ex_channel_drv_config: copy one out to read it. */
typedef struct s_qz_drv_config_block2 {
  uint64_t dllVersion;
  uint32_t deviceCount;
  uint32_t channelCount;
  uint32_t deviceRecordSize; /* The full sizes, not those of the records below. */
  uint32_t channelRecordSize;
  uint32_t dllBuildTime;
  uint8_t reserved[24];
  uint8_t device[QZ_CONFIG2_MAX_DEVICES][QZ_CONFIG2_DEVICE_SIZE];
  uint8_t channel[QZ_CONFIG2_MAX_CHANNELS][QZ_CONFIG2_CHANNEL_SIZE];
} s_qz_drv_config_block2;
QZ_ASSERT_SIZE(s_qz_drv_config_block2, 115252);

#pragma pack(pop)

QZ_BEGIN_DECLARATIONS

/* Looks for channels, and describes the first 64 in `config` (out), each at its channel index. */
QZstatus qzGetDriverConfig(s_qz_classic_drv_config* config);

/* The same for the first 64 remote channels. Each has the index and the mask of the local channel
 * that carries it; the mask is 0 without a carrier, or for one whose index is above 63. The block's
 * version is 0. QZ_ERR_HW_NOT_PRESENT, and a block of zeros, when there is no remote channel. */
QZstatus qzGetRemoteDriverConfig(s_qz_classic_drv_config* config);

/* Looks for devices and channels, and describes as many as fit in the two arrays (out), whose
 * records may be shorter or longer than this library's.
 *
 * On the way in, the counts of `header` are the arrays' capacities. On the way out they count the
 * local records; the remote ones follow those, and are reached through the links.
 *
 * When a capacity is 0, the arrays are not needed: the answer is QZ_ERR_INSUFFICIENT_BUFFER, and
 * the counts are the capacities that hold everything, local and remote. */
QZstatus qzGetDriverConfigEx(s_qz_ex_drv_config_header* header, void* devices,
                             uint32_t deviceRecordSize, void* channels, uint32_t channelRecordSize);

/* The same into one block (out), with room for 64 devices and 512 channels. */
QZstatus qzGetDriverConfig2(s_qz_drv_config_block2* block);

QZ_END_DECLARATIONS

#endif
