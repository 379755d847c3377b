/* MOST: ports of QZ_BUS_MOST and interface version 4 on channels that are not MOST150 channels.
 * Every channel needs init access.
 *
 * A call sends one request to each channel of `accessMask` (a selector, see port.h) and answers
 * whether the driver took it. What the device has to say, also to a call that "asks", arrives later
 * as an event for qzMostReceive. `userHandle` is any value of the caller's, which goes to the
 * device with the request. Values and opaque bytes are the device's to interpret.
 *
 * QZ_ERR_INVALID_PORT unless the port is finalized; QZ_ERR_INVALID_CHANNEL_MASK for a selection
 * that is empty or names a channel which the port does not hold.
 */
#ifndef KQZAPI_MOST_H
#define KQZAPI_MOST_H

#include "status.h"

#define QZ_MOST_MAX_REGISTER_BYTES 16u
#define QZ_MOST_MAX_ASYNC_QUADLETS 254u
#define QZ_MOST_AUDIO_CHANNELS 4u
#define QZ_MOST_AUDIO_CHANNELS_EX 16u
#define QZ_MOST_AUDIO_DEVICE_WITHOUT_CHANNELS 11u

/* An event. It has room for the largest message that MOST or MOST150 can send. */
typedef struct s_qz_most_event {
  uint32_t size; /* How many bytes of this record the event fills. */
  uint16_t tag;
  uint16_t channelIndex;
  uint8_t driverHeader[8];
  uint64_t timeStamp;
  uint64_t secondTimeStamp;
  uint8_t tagData[2016]; /* Laid out by the driver, according to the tag. */
} s_qz_most_event;
QZ_ASSERT_SIZE(s_qz_most_event, 2048);

/* A control message. */
typedef struct s_qz_most_ctrl_message {
  uint8_t opaque[28];
} s_qz_most_ctrl_message;
QZ_ASSERT_SIZE(s_qz_most_ctrl_message, 28);

/* An asynchronous packet. Nothing past `quadlets` times 4 bytes of `data` is read. */
typedef struct s_qz_most_async_message {
  uint8_t opaque0;
  uint8_t quadlets;
  uint8_t opaque2[2];
  uint8_t data[4 * QZ_MOST_MAX_ASYNC_QUADLETS];
} s_qz_most_async_message;
QZ_ASSERT_SIZE(s_qz_most_async_message, 1020);

/* A load of control messages. */
typedef struct s_qz_most_ctrl_busload {
  uint8_t opaque[40];
} s_qz_most_ctrl_busload;
QZ_ASSERT_SIZE(s_qz_most_ctrl_busload, 40);

/* A load of asynchronous packets. */
typedef struct s_qz_most_async_busload {
  uint8_t opaque[1032];
} s_qz_most_async_busload;
QZ_ASSERT_SIZE(s_qz_most_async_busload, 1032);

/* A stream to open. */
typedef struct s_qz_most_stream_open {
  uint32_t* streamHandle; /* Where the new stream's handle is written. */
  uint32_t parameters[4];
} s_qz_most_stream_open;
QZ_ASSERT_SIZE(s_qz_most_stream_open, 24);

/* How a stream is to be started. */
typedef struct s_qz_most_stream_start {
  uint8_t opaque[60];
} s_qz_most_stream_start;
QZ_ASSERT_SIZE(s_qz_most_stream_start, 60);

/* What the device tells about a stream. */
typedef struct s_qz_most_stream_info {
  uint32_t streamHandle;
  uint8_t opaque[84];
} s_qz_most_stream_info;
QZ_ASSERT_SIZE(s_qz_most_stream_info, 88);

QZ_BEGIN_DECLARATIONS

/* ---- The node ---- */

/* Opens or closes the node's bypass. */
QZstatus qzMostSetAllBypass(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                            uint8_t bypassMode);

/* Asks for the state of the bypass. */
QZstatus qzMostGetAllBypass(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* Sets the timing mode. */
QZstatus qzMostSetTimingMode(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             uint32_t timingMode);

/* Asks for the timing mode. */
QZstatus qzMostGetTimingMode(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* Sets the frame frequency. */
QZstatus qzMostSetFrequency(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                            uint16_t frequency);

/* Asks for the frame frequency. */
QZstatus qzMostGetFrequency(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* Writes the node's registers from `adr` on. QZ_ERR_WRONG_PARAMETER above
 * QZ_MOST_MAX_REGISTER_BYTES. */
QZstatus qzMostWriteRegister(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             uint16_t adr, uint8_t numBytes, const uint8_t* data);

/* Asks for the node's registers from `adr` on. */
QZstatus qzMostReadRegister(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                            uint16_t adr, uint8_t numBytes);

/* Changes single bits of one register. The device gives the two operands their meaning. */
QZstatus qzMostWriteRegisterBit(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                uint16_t adr, uint8_t first, uint8_t second);

/* Asks for the state of the received light. */
QZstatus qzMostGetRxLight(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* Sets the state of the transmitted light. */
QZstatus qzMostSetTxLight(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                          uint32_t txLight);

/* Asks for the state of the transmitted light. */
QZstatus qzMostGetTxLight(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* Attenuates the transmitted light. */
QZstatus qzMostSetLightPower(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             uint32_t attenuation);

/* Asks whether the node is locked to the ring. */
QZstatus qzMostGetLockStatus(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* Lets the power LED twinkle, so that the device can be told from others. */
QZstatus qzMostTwinklePowerLed(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* ---- Events ---- */

/* Chooses the sources that produce events. */
QZstatus qzMostSwitchEventSources(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                  uint16_t sourceMask);

/* Sets the mode of the node's receive buffer for control messages. */
QZstatus qzMostCtrlRxBuffer(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                            uint16_t bufferMode);

/* Takes the next event of the port into `event`, without waiting for one. QZ_ERR_QUEUE_IS_EMPTY
 * when there is none; QZ_ERR_INVALID_HANDLE for a port without a queue of interface version 4;
 * QZ_ERROR for an event that is damaged or does not fit. */
QZstatus qzMostReceive(uint32_t portHandle, s_qz_most_event* event);

/* ---- Messages and bus load ---- */

/* Sends a control message. */
QZstatus qzMostCtrlTransmit(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                            const s_qz_most_ctrl_message* message);

/* Sends an asynchronous packet. QZ_ERR_WRONG_PARAMETER above QZ_MOST_MAX_ASYNC_QUADLETS. */
QZstatus qzMostAsyncTransmit(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             const s_qz_most_async_message* message);

/* Describes the load for the control channel. */
QZstatus qzMostCtrlConfigureBusload(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                    const s_qz_most_ctrl_busload* busload);

/* Sends that load, for a number of frames. */
QZstatus qzMostCtrlGenerateBusload(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                   uint32_t numberCtrlFrames);

/* Describes the load for the asynchronous channel. */
QZstatus qzMostAsyncConfigureBusload(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                     const s_qz_most_async_busload* busload);

/* Sends that load, for a number of frames. */
QZstatus qzMostAsyncGenerateBusload(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                    uint32_t numberCtrlFrames);

/* ---- Audio ---- */

/* Asks for the allocation table of the synchronous channels. */
QZstatus qzMostSyncGetAllocTable(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle);

/* Routes an audio input or output to QZ_MOST_AUDIO_CHANNELS synchronous channels. */
QZstatus qzMostCtrlSyncAudio(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             const uint32_t* channels, uint32_t device, uint32_t mode);

/* The same for QZ_MOST_AUDIO_CHANNELS_EX channels. For QZ_MOST_AUDIO_DEVICE_WITHOUT_CHANNELS,
 * `channels` is not read and may be null. */
QZstatus qzMostCtrlSyncAudioEx(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                               const uint32_t* channels, uint32_t device, uint32_t mode);

/* Sets the volume of an audio input or output. */
QZstatus qzMostSyncVolume(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                          uint32_t device, uint32_t volume);

/* Asks for that volume. */
QZstatus qzMostSyncGetVolumeStatus(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                   uint32_t device);

/* Mutes an audio input or output, or ends that. */
QZstatus qzMostSyncMute(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                        uint32_t device, uint32_t mute);

/* Asks whether it is muted. */
QZstatus qzMostSyncGetMuteStatus(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                 uint32_t device);

/* ---- Stress ---- */

/* Switches the light off and on, `repeat` times. */
QZstatus qzMostGenerateLightError(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                  uint32_t lightOffTime, uint32_t lightOnTime, uint16_t repeat);

/* Sends unmodulated and modulated light in turn, `repeat` times. */
QZstatus qzMostGenerateLockError(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                 uint32_t unmodTime, uint32_t modTime, uint16_t repeat);

/* ---- Streams. QZ_ERR_INVALID_CHAN_INDEX unless exactly one channel is selected ---- */

/* Opens a stream. `*stream->streamHandle` is written once the request was tried, even if it
 * failed. */
QZstatus qzMostStreamOpen(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                          const s_qz_most_stream_open* stream);

/* Closes a stream. */
QZstatus qzMostStreamClose(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                           uint32_t streamHandle);

/* Starts a stream. */
QZstatus qzMostStreamStart(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                           uint32_t streamHandle, const s_qz_most_stream_start* start);

/* Stops a stream. */
QZstatus qzMostStreamStop(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                          uint32_t streamHandle);

/* Fills `info`, on success only, for the stream that its `streamHandle` names. */
QZstatus qzMostStreamGetInfo(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             s_qz_most_stream_info* info);

/* Has the driver allocate a buffer for a stream, and writes its address and size: both 0 when
 * the request fails. */
QZstatus qzMostStreamBufferAllocate(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                    uint32_t streamHandle, uint64_t* buffer, uint32_t* size);

/* Hands a stream its next buffer. QZ_ERR_WRONG_PARAMETER for an address of 0. */
QZstatus qzMostStreamBufferSetNext(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                   uint32_t streamHandle, uint64_t buffer, uint32_t size);

/* Clears all buffers of a stream. */
QZstatus qzMostStreamBufferClearAll(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                    uint32_t streamHandle);

/* Gives all buffers of a stream back to the driver. */
QZstatus qzMostStreamBufferDeallocateAll(uint32_t portHandle, uint64_t accessMask,
                                         uint16_t userHandle, uint32_t streamHandle);

QZ_END_DECLARATIONS

#endif
