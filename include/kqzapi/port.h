/* Ports: an application's hold on channels of one bus type, with one receive queue.
 *
 * A port is opened with qzOpenPort, or with qzCreatePort, qzAddChannelToPort and qzFinalizePort.
 * That choice decides what a `selector` is. On a port from qzOpenPort it is an access mask, in
 * which bit i stands for channel index i. On a port from qzCreatePort it is one channel index, or
 * QZ_ALL_CHANNELS.
 *
 * Requests go to the selected channels in the order of their indexes. The first failure ends the
 * call, unless its comment says otherwise. A handle that names no finalized port gives
 * QZ_ERR_INVALID_PORT, and a selected channel that the port does not hold gives
 * QZ_ERR_INVALID_HANDLE where no other status is named.
 */
#ifndef KQZAPI_PORT_H
#define KQZAPI_PORT_H

#include "event.h"
#include "status.h"

#define QZ_INVALID_PORT_HANDLE 0xFFFFFFFFu
#define QZ_ALL_CHANNELS UINT64_MAX

/* Ports of version 3 are read with qzReceive. Those of version 4 have a receive call per bus. */
#define QZ_INTERFACE_VERSION_3 3u
#define QZ_INTERFACE_VERSION_4 4u

/* Flags beside a bus type. A port with the first accepts no channel. A LIN port with the second
 * hands on the firmware's events as they are; its channels must be added with the flag as well. */
#define QZ_BUS_FLAG_NO_CHANNELS 0x10000000u
#define QZ_BUS_FLAG_RAW 0x20000000u

/* Flags of qzActivateChannel. */
#define QZ_ACTIVATE_SKIP_OFFLINE \
  0x01u /* Pass over channels that are offline or lack a transceiver. */
#define QZ_ACTIVATE_RESET_CLOCK 0x08u
#define QZ_ACTIVATE_KEEP_QUEUE 0x10u /* Do not flush the receive queue first. */

/* Kinds of qzAddStatusProviderToPort. */
#define QZ_STATUS_PROVIDER_NAMED 1u
#define QZ_STATUS_PROVIDER_UNNAMED 2u

typedef struct s_qz_status_event {
  uint32_t size;
  uint16_t tag;
  uint8_t opaque[250];
} s_qz_status_event;
QZ_ASSERT_SIZE(s_qz_status_event, 256);

QZ_BEGIN_DECLARATIONS

/* Opens a port on the channels of `accessMask`, and writes its handle (QZ_INVALID_PORT_HANDLE on
 * failure). `permissionMask` names the channels for which init access, the right to configure, is
 * wanted; on return, those for which it was granted. `rxQueueSize` is brought into the bus's
 * range. QZ_ERR_INVALID_CHAN_INDEX for an unknown channel; QZ_ERR_NOT_IMPLEMENTED when the bus or a
 * channel lacks the interface version, and for GNSS, 802.11p and SENT, which need qzCreatePort;
 * QZ_ERR_WRONG_BUS_TYPE for QZ_BUS_STATUS; QZ_ERROR when 256 ports are open. */
QZstatus qzOpenPort(uint32_t* portHandle, const char* userName, uint64_t accessMask,
                    uint64_t* permissionMask, uint32_t rxQueueSize, uint32_t interfaceVersion,
                    uint32_t busType);

/* Creates a port without channels, and writes its handle. The caller closes it, also when adding
 * or finalizing fails. QZ_ERR_NOT_IMPLEMENTED when the bus lacks the interface version;
 * QZ_ERR_HW_NOT_PRESENT for QZ_BUS_STATUS without a status device; QZ_ERROR when 256 are open. */
QZstatus qzCreatePort(uint32_t* portHandle, const char* userName, uint32_t rxQueueSize,
                      uint32_t interfaceVersion, uint32_t busType);

/* Adds a channel to a port that is not finalized, and writes whether init access was granted.
 * QZ_ERR_INVALID_CHAN_INDEX for a channel that is unknown or already added; QZ_ERR_NOT_ALLOWED for
 * the 65th; QZ_ERR_INVALID_ACCESS on a finalized port, which can then only be closed. */
QZstatus qzAddChannelToPort(uint32_t portHandle, uint64_t selector, uint32_t wantInitAccess,
                            uint32_t* initAccessGranted, uint32_t busType);

/* Ends the adding of channels and sets the receive queue up. QZ_ERR_INVALID_ACCESS the second
 * time; QZ_ERR_WRONG_PARAMETER without channels; QZ_ERROR when the bus's own set-up fails. */
QZstatus qzFinalizePort(uint32_t portHandle);

/* Closes the port, its channels and its notification event. Other threads may be using it.
 * QZ_ERR_INVALID_HANDLE for a network or a clock, which have closing functions of their own. */
QZstatus qzClosePort(uint32_t portHandle);

/* Puts channels on the bus: all of them, or none. QZ_ERR_INVALID_ACCESS when `busType` is not the
 * port's, and when a channel of an access mask refuses; QZ_ERR_WRONG_PARAMETER for a bad selector.
 */
QZstatus qzActivateChannel(uint32_t portHandle, uint64_t selector, uint32_t busType,
                           uint32_t flags);

/* Takes channels off the bus. Goes on after a failure, and answers the last one.
 * QZ_ERR_WRONG_PARAMETER for a handle above 255. */
QZstatus qzDeactivateChannel(uint32_t portHandle, uint64_t selector);

/* Takes up to `*eventCount` events from a port of version 3, without waiting for any, and writes
 * how many: 0 on every failure. QZ_ERR_QUEUE_IS_EMPTY when there is none; QZ_ERR_INVALID_HANDLE for
 * any other port; QZ_ERROR when the queue was damaged, and has been emptied. */
QZstatus qzReceive(uint32_t portHandle, uint32_t* eventCount, s_qz_bus_event* events);

/* Writes what is waiting: events at version 3, bytes at version 4. QZ_ERROR without a port. */
QZstatus qzGetReceiveQueueLevel(uint32_t portHandle, uint32_t* level);

/* Drops all events that are waiting. */
QZstatus qzFlushReceiveQueue(uint32_t portHandle);

/* Writes the port's auto-reset event, which the driver sets when `queueLevel` is reached. The
 * event belongs to the port. Once the driver has accepted it, further calls only write it again.
 * QZ_ERR_NO_RESOURCES when it cannot be created. */
QZstatus qzSetNotification(uint32_t portHandle, QZhandle* event, uint32_t queueLevel);

/* The same with an event of the caller's, which `event` points at and which stays the caller's.
 * QZ_ERR_NOT_IMPLEMENTED on a LIN port. */
QZstatus qzSetNotificationHandle(uint32_t portHandle, QZhandle* event, uint32_t queueLevel);

/* Starts the port's timer events, or stops them with 0. The driver counts in hundreds of
 * `timerRate`. QZ_ERROR when no channel of the port has a timer. */
QZstatus qzSetTimerRate(uint32_t portHandle, uint32_t timerRate);

/* The same on the best timer among `*selector` (an empty mask: all channels). Writes the channel
 * that was chosen and the rate that it keeps. QZ_ERR_HW_NOT_READY when none has a timer. */
QZstatus qzSetTimerRateAndChannel(uint32_t portHandle, uint64_t* selector, uint32_t* timerRate);

/* Restarts the time stamps of the port's devices, and aligns those that can be. QZ_ERROR when a
 * device refuses. */
QZstatus qzResetClock(uint32_t portHandle);

/* Has the channels send a sync pulse. Goes on after a failure, and answers the last one. */
QZstatus qzGenerateSyncPulse(uint32_t portHandle, uint64_t selector);

/* Writes the time of the last selected channel. QZ_ERR_INVALID_ACCESS for a bad selector. */
QZstatus qzGetChannelTime(uint32_t portHandle, uint64_t selector, uint64_t* time);

/* Writes the sync time of the port's first channel that answers; without a port, of any channel.
 * QZ_ERR_NOT_IMPLEMENTED when none does. */
QZstatus qzGetSyncTime(uint32_t portHandle, uint64_t* time);

/* Writes a channel's version text, terminated, into `size` bytes. With QZ_INVALID_PORT_HANDLE,
 * `selector` is a channel index. QZ_ERR_INVALID_CHAN_INDEX for an unknown index;
 * QZ_ERR_INVALID_CHANNEL_MASK for a channel that the port does not hold. */
QZstatus qzGetChannelVersionInfo(uint32_t portHandle, uint64_t selector, char* text, uint32_t size);

/* Tells a device in which region it is used. Needs no port. QZ_ERR_WRONG_PARAMETER for region 0,
 * and for a device that is not present. */
QZstatus qzSetDeviceRegionCode(uint32_t hwType, uint32_t hwIndex, uint32_t regionCode,
                               uint32_t parameter);

/* Registers a provider with a port of QZ_BUS_STATUS that is not finalized (else
 * QZ_ERR_INVALID_ACCESS). `name` has at most 255 characters, and is null for the unnamed kind.
 * QZ_ERR_WRONG_PARAMETER for id 0 or another port; QZ_ERR_NOT_IMPLEMENTED for another kind. */
QZstatus qzAddStatusProviderToPort(uint32_t portHandle, uint32_t kind, const char* name,
                                   uint32_t id);

/* Takes one record from a queue of version 4, without waiting for other calls. A port of
 * QZ_BUS_STATUS has no queue, and gives QZ_ERR_INVALID_HANDLE. */
QZstatus qzStatusReceive(uint32_t portHandle, s_qz_status_event* event);

QZ_END_DECLARATIONS

#endif
