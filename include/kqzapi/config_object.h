/* The driver configuration as an object: linked records that the library keeps for the caller.
 *
 * Every pointer in a record leads into the same object. A list is its first record and a count;
 * the first record of an empty list is null. Fields mean what their namesakes in snapshot.h do.
 */
#ifndef KQZAPI_CONFIG_OBJECT_H
#define KQZAPI_CONFIG_OBJECT_H

#include "snapshot.h"

/* The version for qzCreateDriverConfig that gives the records below. */
#define QZ_DRV_CONFIG_VERSION_1 0x8001u

/* In a field that holds the index of a record: there is none. */
#define QZ_DRV_CONFIG_NO_INDEX 0xFFFFFFFFu

/* In s_qz_channel_drv_config_v1.capabilities, beside the bits that the extended snapshot has:
 * clear only when the channel's clock is known to support no protocol of synchronisation. */
#define QZ_DRV_CONFIG_CAP_SYNC_PROTOCOL 0x8000000000000ull

/* The record of a channel that is not present is zero but for its two indexes. */
typedef struct s_qz_channel_drv_config_v1 {
  uint32_t hwChannel;
  /* A local channel's own channel index. Of a remote channel: that of the local channel that
   * carries it, or QZ_DRV_CONFIG_NO_INDEX. */
  uint32_t carrierIndex;
  uint32_t deviceIndex; /* QZ_DRV_CONFIG_NO_INDEX when the channel is not present. */
  uint32_t infoVersion;
  uint32_t stateFlag;
  uint32_t reserved20;
  uint64_t capabilities;
  uint64_t reserved32;
  uint64_t busCapabilities;
  uint64_t busCapabilities2;
  uint64_t connectedBusType; /* QZ_BUS_... */
  uint32_t modeCode;
  s_qz_snapshot_bus_params busParams;
  uint32_t reserved100;
  const char* transceiverName;
  uint32_t transceiverType;
  uint32_t transceiverStatus;
  const struct s_qz_channel_drv_config_v1* attachedChannel; /* The remote channel it carries. */
} s_qz_channel_drv_config_v1;
QZ_ASSERT_SIZE(s_qz_channel_drv_config_v1, 128);

typedef struct s_qz_device_drv_config_v1 {
  const char* name;
  uint32_t hwType;
  uint32_t hwIndex;
  uint32_t serialNumber;
  uint32_t articleNumber;
  uint64_t version0;
  uint32_t cardWord260;
  uint32_t isRemote;
  const struct s_qz_device_drv_config_v1* attachedDevices; /* The remote devices it carries. */
  uint32_t attachedDeviceCount;
  uint32_t reserved52;
  const s_qz_channel_drv_config_v1* channels;
  uint32_t channelCount;
  uint32_t reserved68;
} s_qz_device_drv_config_v1;
QZ_ASSERT_SIZE(s_qz_device_drv_config_v1, 72);

typedef struct s_qz_virtual_port_drv_config_v1 {
  const char* name;
  uint32_t networkIndex;
  uint32_t segmentIndex;
} s_qz_virtual_port_drv_config_v1;
QZ_ASSERT_SIZE(s_qz_virtual_port_drv_config_v1, 16);

typedef struct s_qz_measurement_point_drv_config_v1 {
  const char* name;
  uint32_t networkIndex;
  uint32_t segmentIndex;
  const s_qz_channel_drv_config_v1* channel; /* That carries the port; may be null. */
} s_qz_measurement_point_drv_config_v1;
QZ_ASSERT_SIZE(s_qz_measurement_point_drv_config_v1, 24);

/* One segment of a network. */
typedef struct s_qz_switch_drv_config_v1 {
  const char* name;
  uint32_t segmentIndex; /* Within its network. */
  uint32_t networkIndex;
  const s_qz_device_drv_config_v1* device; /* That carries the segment; may be null. */
  uint32_t segmentWord;                    /* As the driver reports it. */
  uint32_t reserved28;
  const s_qz_virtual_port_drv_config_v1* virtualPorts;
  uint32_t virtualPortCount;
  uint32_t reserved44;
  const s_qz_measurement_point_drv_config_v1* measurementPoints;
  uint32_t measurementPointCount;
  uint32_t reserved60;
} s_qz_switch_drv_config_v1;
QZ_ASSERT_SIZE(s_qz_switch_drv_config_v1, 64);

typedef struct s_qz_network_drv_config_v1 {
  const char* name;
  /* 0, or which name occurs twice: 1 a segment's, 2 a virtual port's, 3 a measurement point's.
   * A network with an error cannot be opened. */
  uint32_t configError;
  uint32_t reserved12;
  const char* errorText; /* Null without an error. */
  uint32_t word24;       /* Always 1. */
  uint32_t reserved28;
  const s_qz_switch_drv_config_v1* switches;
  uint32_t switchCount;
  uint32_t reserved44;
} s_qz_network_drv_config_v1;
QZ_ASSERT_SIZE(s_qz_network_drv_config_v1, 48);

typedef struct s_qz_dll_drv_config_v1 {
  uint64_t version;
} s_qz_dll_drv_config_v1;
QZ_ASSERT_SIZE(s_qz_dll_drv_config_v1, 8);

/* An array of records of the kind that its getter is named after. */
typedef struct s_qz_drv_config_list {
  const void* first;
  uint32_t count;
  uint32_t reserved; /* Not written. */
} s_qz_drv_config_list;
QZ_ASSERT_SIZE(s_qz_drv_config_list, 16);

/* Fills `out`; QZ_ERR_WRONG_PARAMETER for a handle that names no object. Never blocks. Any number
 * of getters may run at once, but not while another thread creates or destroys any object. */
typedef QZstatus (*QZdrvConfigGetter)(uint64_t handle, void* out);

/* Each getter fills an s_qz_drv_config_list, but getDllConfig fills an s_qz_dll_drv_config_v1.
 * Remote devices and channels are not counted: the links of the local ones lead to them. */
typedef struct s_qz_drv_config_access {
  uint64_t handle;
  QZdrvConfigGetter getDeviceConfig;
  QZdrvConfigGetter getChannelConfig;
  QZdrvConfigGetter getNetworkConfig;
  QZdrvConfigGetter getSwitchConfig;
  QZdrvConfigGetter getVirtualportConfig;
  QZdrvConfigGetter getMeasurementpointConfig;
  QZdrvConfigGetter getDllConfig;
} s_qz_drv_config_access;
QZ_ASSERT_SIZE(s_qz_drv_config_access, 64);

QZ_BEGIN_DECLARATIONS

/* Looks for devices and networks, and keeps what it finds in a new object, which never changes.
 * Out: `access`. QZ_ERR_NOT_IMPLEMENTED for any version but QZ_DRV_CONFIG_VERSION_1. */
QZstatus qzCreateDriverConfig(uint32_t version, s_qz_drv_config_access* access);

/* Frees the object with all its records and texts. QZ_ERR_WRONG_PARAMETER for a handle that names
 * no object. */
QZstatus qzDestroyDriverConfig(uint64_t handle);

QZ_END_DECLARATIONS

#endif
