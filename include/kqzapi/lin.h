/* LIN. port.h explains selectors, and the statuses that all calls on a port share.
 *
 * A LIN port is opened with QZ_BUS_LIN at interface version 3. qzReceive gives it one event per
 * call. A call that waits for the device's answer gives up with QZ_ERROR after 200 waits of 5 ms.
 * A call that sends several datagrams answers the first failure. */
#ifndef KQZAPI_LIN_H
#define KQZAPI_LIN_H

#include "port.h"

#define QZ_LIN_ID_COUNT 64u
#define QZ_LIN_CHECKSUM_ID_COUNT 60u /* The ids above always have the classic checksum. */
#define QZ_LIN_MAX_DLC 8u

/* Values of s_qz_lin_channel_params.busMode. */
#define QZ_LIN_BUS_MODE_MASTER 1u
#define QZ_LIN_BUS_MODE_SLAVE 2u

#define QZ_LIN_MIN_BAUD_RATE 200u
/* Above it, the transceiver's high-speed mode is on. */
#define QZ_LIN_MAX_NORMAL_BAUD_RATE 30000u
#define QZ_LIN_MAX_BAUD_RATE 300000u

/* Checksum models. Any other value leaves the id's model open. */
#define QZ_LIN_MODEL_CLASSIC 0u
#define QZ_LIN_MODEL_ENHANCED 1u
#define QZ_LIN_MODEL_OPEN 0xFFu

/* In place of a response's checksum byte: the library works it out. Classic wins. */
#define QZ_LIN_COMPUTE_CLASSIC 0x100u
#define QZ_LIN_COMPUTE_ENHANCED 0x200u

/* Modes of qzLinSwitchSlave. */
#define QZ_LIN_RESPONSE_DISABLED 0u
#define QZ_LIN_RESPONSE_ENABLED 255u

#define QZ_LIN_MAX_SLEEP_FLAGS 3u

typedef struct s_qz_lin_channel_params {
  uint32_t busMode;
  uint32_t baudRate;
  uint32_t version; /* 1, 2 or 3. */
} s_qz_lin_channel_params;
QZ_ASSERT_SIZE(s_qz_lin_channel_params, 12);

QZ_BEGIN_DECLARATIONS

/* Sets the channels' role and baud rate, and lets every id pass. Waits for the device when the
 * high-speed mode is concerned. QZ_ERR_WRONG_PARAMETER for a value out of range;
 * QZ_ERR_NOT_SUPPORTED when a channel cannot go that fast. */
QZstatus qzLinSetChannelParams(uint32_t portHandle, uint64_t selector,
                               const s_qz_lin_channel_params* params);

/* Notes the checksum model of each id. Sends nothing: every activation does, to its own channels,
 * until the next deactivation. The selector is not used, and any handle up to 255 succeeds. */
QZstatus qzLinSetChecksum(uint32_t portHandle, uint64_t selector,
                          const uint8_t models[QZ_LIN_CHECKSUM_ID_COUNT]);

/* Sets the number of data bytes of each id. Does not wait for an answer. */
QZstatus qzLinSetDLC(uint32_t portHandle, uint64_t selector, const uint8_t dlc[QZ_LIN_ID_COUNT]);

/* Sets the `dlc` bytes with which the channels respond to an id; `data` may be null for none.
 * `checksum` is the byte to send, or a QZ_LIN_COMPUTE_ flag. Does not wait for an answer.
 * QZ_ERR_WRONG_PARAMETER for a bad id or length, and for QZ_LIN_COMPUTE_ENHANCED from id 60 on. */
QZstatus qzLinSetSlave(uint32_t portHandle, uint64_t selector, uint8_t id, const uint8_t* data,
                       uint8_t dlc, uint16_t checksum);

/* Switches the response to an id on or off. Does not wait for an answer. QZ_ERR_WRONG_PARAMETER
 * for a bad id or mode. */
QZstatus qzLinSwitchSlave(uint32_t portHandle, uint64_t selector, uint8_t id, uint8_t mode);

/* Sends one master channel's request for an id, and waits until the device has accepted it. The
 * response comes as an event. QZ_ERR_INVALID_CHAN_INDEX unless exactly one channel is selected;
 * QZ_ERR_INVALID_ACCESS when it is no master; QZ_ERR_PORT_IS_OFFLINE when this is no open LIN
 * port; QZ_ERROR when the device says no, or nothing. */
QZstatus qzLinSendRequest(uint32_t portHandle, uint64_t selector, uint8_t id);

/* Puts the channels to sleep; `flags` and `id` go to the device as they are. Does not wait for an
 * answer. QZ_ERR_WRONG_PARAMETER when one is too large; QZ_ERROR unless all channels are active. */
QZstatus qzLinSetSleepMode(uint32_t portHandle, uint64_t selector, uint32_t flags, uint8_t id);

/* Sends the wake-up signal. Does not wait for an answer. */
QZstatus qzLinWakeUp(uint32_t portHandle, uint64_t selector);

QZ_END_DECLARATIONS

#endif
