/* MOST150: ports of QZ_BUS_MOST and interface version 4 on MOST150 channels.
 *
 * The calls work as those of most.h do, and their events are read with qzMost150Receive. A device
 * may also refuse a request at once, with a status of its own. The further channels then still get
 * the request, and the call answers the first such status.
 */
#ifndef KQZAPI_MOST150_H
#define KQZAPI_MOST150_H

#include "most.h"

#define QZ_MOST150_DEVICE_STATE_SIZE 80u
#define QZ_MOST150_MAX_ECL_STATES 200u
#define QZ_MOST150_MAX_STREAM_START_ENTRIES 8u

typedef s_qz_most_event s_qz_most150_event;
typedef s_qz_most_stream_open s_qz_most150_stream_open;

/* Settings of the node. The library only traces the named fields: their meaning is the device's. */
typedef struct s_qz_most150_special_node_info {
  uint32_t changemask;
  uint32_t sbc;
  uint32_t nodeAddress;
  uint32_t groupAddress;
  uint32_t ctrlSendAttempts;
  uint32_t ctrlRetryTime;
  uint8_t opaque[14];
  uint16_t reserved38; /* Not read. */
} s_qz_most150_special_node_info;
QZ_ASSERT_SIZE(s_qz_most150_special_node_info, 40);

/* A control message. */
typedef struct s_qz_most150_ctrl_message {
  uint8_t opaque[63];
} s_qz_most150_ctrl_message;
QZ_ASSERT_SIZE(s_qz_most150_ctrl_message, 63);

/* An asynchronous packet. */
typedef struct s_qz_most150_async_message {
  uint8_t opaque[1616];
} s_qz_most150_async_message;
QZ_ASSERT_SIZE(s_qz_most150_async_message, 1616);

/* An Ethernet packet. */
typedef struct s_qz_most150_ethernet_message {
  uint8_t opaque[1624];
} s_qz_most150_ethernet_message;
QZ_ASSERT_SIZE(s_qz_most150_ethernet_message, 1624);

/* How the description of a bus load begins. The library only traces these fields. */
typedef struct s_qz_most150_busload_pace {
  uint32_t rate;
  uint32_t counterType;
  uint32_t counterPos;
} s_qz_most150_busload_pace;
QZ_ASSERT_SIZE(s_qz_most150_busload_pace, 12);

/* A load of control messages. */
typedef struct s_qz_most150_ctrl_busload {
  s_qz_most150_busload_pace pace;
  uint8_t opaque[63];
  uint8_t reserved75; /* Not read. */
} s_qz_most150_ctrl_busload;
QZ_ASSERT_SIZE(s_qz_most150_ctrl_busload, 76);

/* A load of asynchronous packets. */
typedef struct s_qz_most150_async_busload {
  s_qz_most150_busload_pace pace;
  uint8_t opaque[1628];
} s_qz_most150_async_busload;
QZ_ASSERT_SIZE(s_qz_most150_async_busload, 1640);

/* The route of an audio input or output. */
typedef struct s_qz_most150_sync_audio {
  uint32_t label;
  uint32_t width;
  uint32_t device;
  uint32_t mode;
} s_qz_most150_sync_audio;
QZ_ASSERT_SIZE(s_qz_most150_sync_audio, 16);

/* What the device tells about a stream. */
typedef struct s_qz_most150_stream_info {
  uint32_t streamHandle;
  uint8_t opaque[52];
} s_qz_most150_stream_info;
QZ_ASSERT_SIZE(s_qz_most150_stream_info, 56);

QZ_BEGIN_DECLARATIONS

/* ---- The node ---- */

/* Starts the network up. */
QZstatus qzMost150Startup(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* Shuts the network down. */
QZstatus qzMost150Shutdown(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* Sets the mode in which the node works. */
QZstatus qzMost150SetDeviceMode(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                uint32_t deviceMode);

/* Asks for that mode. */
QZstatus qzMost150GetDeviceMode(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* Sets the frame frequency. */
QZstatus qzMost150SetFrequency(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                               uint32_t frequency);

/* Asks for the frame frequency. */
QZstatus qzMost150GetFrequency(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* Asks the node, or the spy, for the maximum position register. */
QZstatus qzMost150GetMPR(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                         uint32_t fromSpy);

/* Asks the node, or the spy, for the node position register. */
QZstatus qzMost150GetNPR(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                         uint32_t fromSpy);

/* Sets the node's addresses and retry settings. */
QZstatus qzMost150SetSpecialNodeInfo(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                     const s_qz_most150_special_node_info* info);

/* Asks for those of the settings that the mask names. */
QZstatus qzMost150GetSpecialNodeInfo(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                     uint32_t requestMask);

/* Asks for the system-lock flag. */
QZstatus qzMost150GetSystemLockFlag(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* Asks for the shutdown flag. */
QZstatus qzMost150GetShutdownFlag(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* Sets the stored SSO result. */
QZstatus qzMost150SetSSOResult(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                               uint32_t ssoCUStatus);

/* Asks for the stored SSO result. */
QZstatus qzMost150GetSSOResult(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* Sets the state of the transmitted light. */
QZstatus qzMost150SetTxLight(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             uint32_t txLight);

/* Asks for the state of the transmitted light. */
QZstatus qzMost150GetTxLight(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* Attenuates the transmitted light. */
QZstatus qzMost150SetTxLightPower(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                  uint32_t attenuation);

/* Asks the node, or the spy, for the state of the received light and its lock. */
QZstatus qzMost150GetRxLightLockStatus(uint32_t portHandle, uint64_t accessMask,
                                       uint16_t userHandle, uint32_t fromSpy);

/* Switches the device's LEDs. */
QZstatus qzMost150SwitchLed(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                            uint32_t mask);

/* Lets the power LED twinkle, so that the device can be told from others. */
QZstatus qzMost150TwinklePowerLed(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* Reads the device's state at once, without an event. The first 32-bit word of `state` goes to
 * the device, and at most `size` bytes, up to QZ_MOST150_DEVICE_STATE_SIZE, come back into it.
 * QZ_ERR_WRONG_PARAMETER for a size of 0. */
QZstatus qzMost150GetDeviceState(uint32_t portHandle, uint64_t accessMask, uint32_t size,
                                 void* state);

/* ---- Events ---- */

/* Chooses the sources that produce events. */
QZstatus qzMost150SwitchEventSources(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                     uint32_t sourceMask);

/* Sets the event filter. Finalizing a port sets it to 2. */
QZstatus qzMost150FilterEvent(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                              uint32_t filterEvent);

/* Sets the mode of one of the node's receive buffers. */
QZstatus qzMost150ConfigureRxBuffer(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                    uint32_t bufferType, uint32_t bufferMode);

/* Sets how often the statistics of the control channel are reported. */
QZstatus qzMost150CtrlBusStatistic(uint32_t portHandle, uint64_t accessMask, uint32_t cycleTimeMs);

/* Takes the next event of the port into `event`, without waiting for one. QZ_ERR_QUEUE_IS_EMPTY
 * when there is none; QZ_ERR_INVALID_HANDLE for a port without a queue of interface version 4;
 * QZ_ERROR for an event that is damaged or does not fit. */
QZstatus qzMost150Receive(uint32_t portHandle, s_qz_most150_event* event);

/* ---- Messages and bus load ---- */

/* Sends a control message. */
QZstatus qzMost150CtrlTransmit(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                               const s_qz_most150_ctrl_message* message);

/* Sends an asynchronous packet. */
QZstatus qzMost150AsyncTransmit(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                const s_qz_most150_async_message* message);

/* Sends an Ethernet packet. */
QZstatus qzMost150EthernetTransmit(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                   const s_qz_most150_ethernet_message* message);

/* Describes the load for the control channel. */
QZstatus qzMost150CtrlConfigureBusload(uint32_t portHandle, uint64_t accessMask,
                                       uint16_t userHandle,
                                       const s_qz_most150_ctrl_busload* busload);

/* Sends that load, for a number of frames. */
QZstatus qzMost150CtrlGenerateBusload(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                      uint32_t numberCtrlFrames);

/* Describes the load for the asynchronous channel. */
QZstatus qzMost150AsyncConfigureBusload(uint32_t portHandle, uint64_t accessMask,
                                        uint16_t userHandle,
                                        const s_qz_most150_async_busload* busload);

/* Sends that load, for a number of frames. */
QZstatus qzMost150AsyncGenerateBusload(uint32_t portHandle, uint64_t accessMask,
                                       uint16_t userHandle, uint32_t numberFrames);

/* ---- Audio ---- */

/* Asks for the allocation table of the synchronous channels. */
QZstatus qzMost150SyncGetAllocTable(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* Routes an audio input or output to a connection label. */
QZstatus qzMost150CtrlSyncAudio(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                const s_qz_most150_sync_audio* audio);

/* Sets the volume of an audio input or output. */
QZstatus qzMost150SyncSetVolume(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                uint32_t device, uint32_t volume);

/* Asks for that volume. */
QZstatus qzMost150SyncGetVolume(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                uint32_t device);

/* Mutes an audio input or output, or ends that. */
QZstatus qzMost150SyncSetMute(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                              uint32_t device, uint32_t mute);

/* Asks whether it is muted. */
QZstatus qzMost150SyncGetMute(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                              uint32_t device);

/* Sets the mode of the S/PDIF connection. */
QZstatus qzMost150SetSPDIFMode(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                               uint32_t spdifMode);

/* Asks for that mode. */
QZstatus qzMost150GetSPDIFMode(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* ---- Stress ---- */

/* Switches the light off and on, `repeat` times. */
QZstatus qzMost150GenerateLightError(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                     uint32_t lightOffTime, uint32_t lightOnTime, uint32_t repeat);

/* Breaks and restores the lock, `repeat` times. */
QZstatus qzMost150GenerateLockError(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                    uint32_t unlockTime, uint32_t lockTime, uint32_t repeat);

/* Closes and opens the bypass, `repeat` times. */
QZstatus qzMost150GenerateBypassStress(uint32_t portHandle, uint64_t accessMask,
                                       uint16_t userHandle, uint32_t bypassCloseTime,
                                       uint32_t bypassOpenTime, uint32_t repeat);

/* ---- The electrical control line ---- */

/* Sets the state of the line. */
QZstatus qzMost150SetECLLine(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             uint32_t eclLineState);

/* Switches the line's termination. */
QZstatus qzMost150SetECLTermination(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                    uint32_t eclLineTermination);

/* Sets the duration of the line's glitch filter. */
QZstatus qzMost150SetECLGlitchFilter(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                     uint32_t duration);

/* Asks for the state of the line. */
QZstatus qzMost150GetECLInfo(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* Stores a sequence of line states. Each list has one word for each state.
 * QZ_ERR_WRONG_PARAMETER above QZ_MOST150_MAX_ECL_STATES. */
QZstatus qzMost150EclConfigureSeq(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                  uint32_t numStates, const uint32_t* firstList,
                                  const uint32_t* secondList);

/* Starts or stops the stored sequence. */
QZstatus qzMost150EclGenerateSeq(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                 uint32_t start);

/* ---- Streams. QZ_ERR_INVALID_CHAN_INDEX unless exactly one channel is selected ---- */

/* Opens a stream. `*stream->streamHandle` is written once the request was tried, even if it
 * failed. */
QZstatus qzMost150StreamOpen(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             const s_qz_most150_stream_open* stream);

/* Closes a stream. */
QZstatus qzMost150StreamClose(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                              uint32_t streamHandle);

/* Starts a stream with `count` entries of `list`, which may be null for none.
 * QZ_ERR_WRONG_PARAMETER above QZ_MOST150_MAX_STREAM_START_ENTRIES. */
QZstatus qzMost150StreamStart(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                              uint32_t streamHandle, uint32_t count, const uint32_t* list);

/* Stops a stream. */
QZstatus qzMost150StreamStop(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             uint32_t streamHandle);

/* Feeds `*size` bytes to a stream, and writes how many the device took, also when a request
 * fails. QZ_ERR_QUEUE_IS_FULL when it takes no more: offer the rest again later. */
QZstatus qzMost150StreamTransmitData(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                     uint32_t streamHandle, const uint8_t* data, uint32_t* size);

/* Drops the data that a stream has not sent yet. */
QZstatus qzMost150StreamClearTxFifo(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                    uint32_t streamHandle);

/* Fills `info` for the stream that its `streamHandle` names. */
QZstatus qzMost150StreamGetInfo(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                s_qz_most150_stream_info* info);

/* ---- Received stream data, also for exactly one channel ---- */

/* Sets up the channel's buffer for received stream data, unless the port has done so already. */
QZstatus qzMost150StreamInitRxFifo(uint32_t portHandle, uint64_t accessMask);

/* Takes up to `*size` received bytes into `buffer` without waiting for any, and on success
 * writes their number. QZ_ERR_QUEUE_IS_EMPTY when none wait; QZ_ERR_INVALID_HANDLE before
 * qzMost150StreamInitRxFifo; QZ_ERROR for a size of 0. */
QZstatus qzMost150StreamReceiveData(uint32_t portHandle, uint64_t accessMask, uint8_t* buffer,
                                    uint32_t* size);

QZ_END_DECLARATIONS

#endif
