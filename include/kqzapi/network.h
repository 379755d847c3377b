/* Automotive Ethernet networks: their receive queues, virtual ports and measurement points.
 *
 * A network is opened by name, with a receive queue of its own or as one of the networks of a
 * shared queue. Frames are sent through its virtual ports, and watched at its measurement points.
 * Each function answers QZ_ERR_INVALID_HANDLE for a network or queue handle of the wrong kind, and
 * QZ_ERR_INVALID_PORT for an `ethPortHandle` that is none of that network's.
 */
#ifndef KQZAPI_NETWORK_H
#define KQZAPI_NETWORK_H

#include "ethernet_records.h"
#include "status.h"

/* No network, queue, virtual port or measurement point. */
#define QZ_NET_INVALID_HANDLE 0xFFFFFFFFu

/* The library treats both access types alike. */
#define QZ_NET_ACCESS_TYPE_0 0u
#define QZ_NET_ACCESS_TYPE_1 1u

/* In bytes. A size outside these limits is replaced by the nearer one. */
#define QZ_NET_MIN_QUEUE_SIZE 0x10000u
#define QZ_NET_MAX_QUEUE_SIZE 0x4000000u

#define QZ_NET_MIN_DATA_LENGTH 24u
#define QZ_NET_MAX_PORT_NAME_LENGTH 31u

/* One frame for qzNetEthSendMultiple. */
#pragma pack(push, 1)
typedef struct s_net_send_entry {
  uint32_t networkHandle;
  uint32_t ethPortHandle;
  uint16_t userHandle;
  const s_qz_eth_tx_frame* frame;
} s_net_send_entry;
#pragma pack(pop)
QZ_ASSERT_SIZE(s_net_send_entry, 18);

QZ_BEGIN_DECLARATIONS

/* Opens a network with a receive queue of its own. The application's name is cut to 60 characters.
 * Answers QZ_ERR_NOT_FOUND, QZ_ERROR for a network that uses a name twice or whose device does not
 * open, QZ_ERR_INVALID_PORT_ACCESS_TYPE, and QZ_ERR_NO_RESOURCES when no port is free. */
QZstatus qzNetEthOpenNetwork(const char* networkName, uint32_t* networkHandle,
                             const char* applicationName, uint32_t accessType, uint32_t queueSize);

/* Closes a network from qzNetEthOpenNetwork, and its notification event. */
QZstatus qzNetCloseNetwork(uint32_t networkHandle);

/* Creates a queue for the events of several networks. Add the networks, then finalize it. */
QZstatus qzNetEthCreateReceiveQueue(uint32_t* queueHandle, const char* applicationName,
                                    uint32_t accessType, uint32_t queueSize);

/* `networkHandle` can be used once the queue is finalized. Answers as qzNetEthOpenNetwork does;
 * after such a failure the queue can only be closed. */
QZstatus qzNetEthAddNetworkToReceiveQueue(const char* networkName, uint32_t queueHandle,
                                          uint32_t* networkHandle);

/* Opens the queue's networks. Answers QZ_ERR_PORT_IS_OFFLINE while it has none; after any other
 * failure the queue can only be closed. */
QZstatus qzNetEthFinalizeReceiveQueue(uint32_t queueHandle);

/* Closes the queue, its networks and its notification event. */
QZstatus qzNetEthCloseReceiveQueue(uint32_t queueHandle);

/* Starts the traffic; a queue of the network's own is emptied first. After a failure the network is
 * inactive. Answers QZ_ERR_NET_ETH_SWITCH_IS_ONLINE when the driver denies access. */
QZstatus qzNetActivateNetwork(uint32_t networkHandle);

/* Ends the traffic, and drops the virtual ports from qzNetAddVirtualPort with their pipes. */
QZstatus qzNetDeactivateNetwork(uint32_t networkHandle);

/* The next three write `ethPortHandle` and hand `parameter` to the driver. They answer
 * QZ_ERR_NOT_FOUND for an unknown name, and QZ_ERR_NET_ETH_SWITCH_IS_ONLINE when the driver denies
 * access. */

/* Makes and opens a virtual port. Its name must be new to the network. Answers QZ_ERR_NOT_SUPPORTED
 * when the segment has a virtual port already. */
QZstatus qzNetAddVirtualPort(uint32_t networkHandle, const char* segmentName,
                             const char* virtualPortName, uint32_t* ethPortHandle,
                             uint32_t parameter);

/* Answers QZ_ERR_NOT_SUPPORTED when another virtual port of that segment has been asked for. */
QZstatus qzNetOpenVirtualPort(uint32_t networkHandle, const char* virtualPortName,
                              uint32_t* ethPortHandle, uint32_t parameter);

/* Answers QZ_ERR_NOT_IMPLEMENTED for a port that cannot be watched. */
QZstatus qzNetConnectMeasurementPoint(uint32_t networkHandle, const char* portName,
                                      uint32_t* ethPortHandle, uint32_t parameter);

/* The next three take a finalized queue, or a network that has a queue of its own. */

/* Takes the next event, without waiting for one: QZ_ERR_QUEUE_IS_EMPTY when there is none. Its tag
 * is 0x520, 0x550 to 0x553 or 0x560 to 0x563. The driver's words that come with it go to `words`;
 * `wordCount` is their room going in, and their number coming out. A record that the driver has
 * spoilt is skipped, with QZ_ERR_INVALID_SIZE or QZ_ERROR. */
QZstatus qzNetEthReceive(uint32_t handle, s_qz_eth_event* event, uint32_t* wordCount,
                         uint32_t* words);

/* Drops the events that are waiting. */
QZstatus qzNetFlushReceiveQueue(uint32_t handle);

/* Writes an auto-reset event that the driver signals from `queueLevel` on. Every call gives the
 * same one; the library closes it. Answers QZ_ERR_NO_RESOURCES when it cannot be made. */
QZstatus qzNetSetNotification(uint32_t handle, QZhandle* event, uint32_t queueLevel);

/* Writes the event of a status port for changes in time synchronisation. Answers
 * QZ_ERR_NOT_IMPLEMENTED unless `networkHandle` is QZ_NET_INVALID_HANDLE, and QZ_ERR_INVALID_PORT
 * for any other kind of port. */
QZstatus qzNetTsSetNotification(uint32_t portHandle, uint32_t networkHandle, QZhandle* event);

/* Sends a frame of at least QZ_NET_MIN_DATA_LENGTH data bytes. Answers QZ_ERR_PORT_IS_OFFLINE when
 * the driver denies access, as it does on an inactive network. */
QZstatus qzNetEthSend(uint32_t networkHandle, uint32_t ethPortHandle, uint16_t userHandle,
                      const s_qz_eth_tx_frame* frame);

/* Sends `count` frames in order, up to the first that fails. Afterwards `count` is how many went:
 * check it, for the answer is success as soon as one did. */
QZstatus qzNetEthSendMultiple(const s_net_send_entry* entries, uint32_t* count);

/* Asks every segment for status events. Answers QZ_ERR_PORT_IS_OFFLINE as qzNetEthSend does. */
QZstatus qzNetEthRequestChannelStatus(uint32_t networkHandle);

/* Writes a MAC address that a device of the network lends out. Answers QZ_ERR_NO_DATA_DETECTED when
 * none is given, and QZ_ERR_NOT_SUPPORTED or QZ_ERR_NOT_IMPLEMENTED when no device lends any. */
QZstatus qzNetRequestMACAddress(uint32_t networkHandle, uint8_t address[QZ_ETH_MAC_ADDRESS_LENGTH]);

/* Gives back an address from qzNetRequestMACAddress. */
QZstatus qzNetReleaseMACAddress(uint32_t networkHandle,
                                const uint8_t address[QZ_ETH_MAC_ADDRESS_LENGTH]);

/* Takes the next event of a port on Ethernet channels, without waiting for one:
 * QZ_ERR_QUEUE_IS_EMPTY when there is none. */
QZstatus qzEthReceive(uint32_t portHandle, s_qz_eth_event* event);

QZ_END_DECLARATIONS

#endif
