/* Devices that are reached over an IP network, through the network drivers of this computer.
 *
 * A scan (qzGetRemoteDeviceInfo) gives each device a `remoteHandle`, which it keeps for the life of
 * the process. A function that takes one answers QZ_ERR_WRONG_PARAMETER unless the last successful
 * scan saw the device. A function that asks the device's driver answers QZ_ERR_INVALID_HANDLE or
 * QZ_ERR_CANNOT_OPEN_DRIVER when that driver has gone.
 */
#ifndef KQZAPI_REMOTE_H
#define KQZAPI_REMOTE_H

#include "status.h"
#include "types.h"

#define QZ_IP_VERSION_4 4u
#define QZ_IP_VERSION_6 6u

typedef struct s_remote_ip_settings {
  union {
    uint8_t v6[16];
    uint32_t v4; /* The other 12 bytes are zero. */
  } address;
  uint32_t prefixLength;
  uint32_t ipVersion;
  uint32_t ports[2];
} s_remote_ip_settings;
QZ_ASSERT_SIZE(s_remote_ip_settings, 32);

typedef struct s_remote_interface_entry {
  char name[32];
  uint32_t words[3]; /* The driver's. */
  uint32_t reserved;
} s_remote_interface_entry;
QZ_ASSERT_SIZE(s_remote_interface_entry, 48);

/* Bits of s_remote_device_entry.flags. Either of the two "configured" bits is enough. */
#define QZ_REMOTE_DEVICE_IDENTIFIABLE 0x01u
#define QZ_REMOTE_DEVICE_CONFIGURED_MASK 0x22u
#define QZ_REMOTE_DEVICE_ENABLED 0x08u

#define QZ_REMOTE_MAX_INTERFACES 16u

typedef struct s_remote_device_entry {
  char hostName[64];
  char alias[64];
  uint8_t connectInfo[16]; /* The driver's, as are the connect value and the address values. */
  uint32_t reserved144;
  uint32_t connectValue;
  uint32_t addressValueKind2;
  uint32_t addressValueKind1;
  s_remote_ip_settings ipSettings; /* Only an IPv4 address and its version are filled in. */
  uint32_t deviceKind;
  uint32_t serialNumber;
  uint32_t articleNumber;
  uint32_t remoteHandle;
  uint32_t flags;
  uint32_t reserved212;
  uint32_t interfaceCount;
  s_remote_interface_entry interfaces[QZ_REMOTE_MAX_INTERFACES];
} s_remote_device_entry;
QZ_ASSERT_SIZE(s_remote_device_entry, 988);

#define QZ_REMOTE_HOST_IF_MAX_LENGTH 1024u

typedef struct s_remote_host_if_config {
  uint32_t words[3]; /* Sent as they are. */
  uint8_t reserved[16];
  uint32_t length; /* In: of the data to send. Out: of the answer, which is never longer. */
  uint8_t data[QZ_REMOTE_HOST_IF_MAX_LENGTH];
} s_remote_host_if_config;
QZ_ASSERT_SIZE(s_remote_host_if_config, 1056);

#define QZ_REMOTE_MAX_UPLINKS 16u

typedef struct s_uplink_entry {
  char name[64];        /* As the driver gave it: a name that fills the field has no terminator. */
  char ObjId[256];      /* Such as "/device-alias:lab1/uplink:eth0". Always terminated. */
  uint8_t bytes320[64]; /* This and the words are the driver's. */
  uint64_t longWords[2];
  uint32_t words[3];
  uint8_t reserved[244];
} s_uplink_entry;
QZ_ASSERT_SIZE(s_uplink_entry, 656);

typedef struct s_qz_queue_notify_mode {
  uint8_t bytes[16]; /* The driver's. */
} s_qz_queue_notify_mode;
QZ_ASSERT_SIZE(s_qz_queue_notify_mode, 16);

QZ_BEGIN_DECLARATIONS

/* Asks all network drivers at once for their devices; `flags`, 0 or 1, picks the drivers' scan
 * mode. Blocks until the slowest has answered, without holding up other threads. A driver or device
 * that fails is left out. Out: an array for qzReleaseRemoteDeviceInfo and its length; null and 0
 * after a failure. QZ_ERR_HW_NOT_READY when no driver answers, QZ_ERR_HW_NOT_PRESENT when none has
 * a device, QZ_ERR_NO_RESOURCES, QZ_ERR_NO_SYSTEM_RESOURCES. */
QZstatus qzGetRemoteDeviceInfo(s_remote_device_entry** deviceList, uint32_t* nbrOfRemoteDevices,
                               uint32_t flags);

/* Frees the array of a scan and sets *deviceList to null. QZ_ERR_WRONG_PARAMETER when it is null
 * already. */
QZstatus qzReleaseRemoteDeviceInfo(s_remote_device_entry** deviceList);

/* In and out: reads the devices of the entries again, by their `remoteHandle`. The entry of a
 * device that does not answer stays as it is, and that is no failure. `count` is at least 1 and at
 * most the number of devices of the last scan. */
QZstatus qzUpdateRemoteDeviceInfo(s_remote_device_entry* entries, uint32_t count);

/* Connect and disconnect a device. `deviceMask` is not used; `flags`, 0 or 1, goes to the driver.
 * They block without holding up other threads. QZ_ERR_HW_NOT_PRESENT before a scan has found a
 * device, QZ_ERROR when the driver refuses. */
QZstatus qzAddRemoteDevice(uint32_t remoteHandle, uint64_t deviceMask, uint32_t flags);
QZstatus qzRemoveRemoteDevice(uint32_t remoteHandle, uint64_t deviceMask, uint32_t flags);

/* Tells the driver for `hwType` of a device's IPv4 address; `flags`, 0 to 2, goes to the driver.
 * Two ports that are not 0 must differ. QZ_ERR_INVALID_ACCESS for IPv6 or when no driver is known,
 * QZ_ERROR when the driver refuses. */
QZstatus qzRegisterRemoteDevice(uint32_t hwType, const s_remote_ip_settings* settings,
                                uint32_t flags);

/* Out: what the device last reported, or 0 when its driver does not tell. No driver is asked. */
QZstatus qzGetRemoteDeviceCapabilities(uint32_t remoteHandle, uint64_t* capabilities);
QZstatus qzGetRemoteDeviceVersions(uint32_t remoteHandle, uint64_t* version1, uint64_t* version2);

/* Out: the object path of the device, or an empty text when it has none.
 * QZ_ERR_INSUFFICIENT_BUFFER leaves the buffer as it is. */
QZstatus qzGetRemoteObjectIdentity(uint32_t remoteHandle, char* buffer, uint32_t size);

/* Reads the device again. Out: the hardware type and index under which it appears as a local
 * device, or -1, and whether it does so now. QZ_ERR_INVALID_ACCESS when it does not answer or is
 * not configured and enabled, QZ_ERR_HW_NOT_READY when its local device is not known yet. */
QZstatus qzGetRemoteHwInfo(uint32_t remoteHandle, int32_t* hwType, int32_t* hwIndex,
                           uint32_t* present);

/* In and out: exchanges a block with the device's host interface. QZ_ERR_INVALID_SIZE for a length
 * of 0 or above the maximum, QZ_ERROR when the driver refuses. */
QZstatus qzRemoteConfigureHostIf(uint32_t remoteHandle, s_remote_host_if_config* config);

/* Out: the first `capacity` uplinks of the device, and in *count how many it has.
 * QZ_ERR_NOT_SUPPORTED when its driver knows no uplinks, QZ_ERR_NO_DATA_DETECTED for a short
 * answer. */
QZstatus qzGetRemoteUplinkInfo(uint32_t remoteHandle, s_uplink_entry* entries, uint32_t capacity,
                               uint32_t* count);

/* Out: whether a local device has the adjustment of application channels switched off.
 * QZ_ERR_INVALID_ACCESS when there is no such device, QZ_ERROR when it does not tell. */
QZstatus qzRemoteGetApplConfigAutoAdjustment(uint32_t hwType, uint32_t hwIndex, uint32_t* disabled);

/* Out: how the driver of a port's channel reports on its receive queue. QZ_ERR_INVALID_SIZE when
 * the driver's answer has another size. */
QZstatus qzGetQueueNotifyMode(uint32_t portHandle, uint64_t accessMask,
                              s_qz_queue_notify_mode* mode);

QZ_END_DECLARATIONS

#endif
