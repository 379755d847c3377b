/* IEEE 802.11p radios: channels of QZ_BUS_W11P, whose ports come from qzCreatePort.
 *
 * An unknown channel index gives QZ_ERR_INVALID_CHAN_INDEX, and a channel that the port does not
 * hold QZ_ERR_INVALID_CHANNEL_MASK.
 */
#ifndef KQZAPI_W11P_H
#define KQZAPI_W11P_H

#include "port.h"

#define QZ_W11P_MAX_PAYLOAD_LENGTH 2338u

typedef struct s_qz_w11p_config {
  uint32_t opaque[8];
} s_qz_w11p_config;
QZ_ASSERT_SIZE(s_qz_w11p_config, 32);

/* Nothing behind the payload's last byte is read. */
typedef struct s_qz_w11p_message {
  uint8_t opaque1[6];
  uint16_t payloadLength;
  uint8_t opaque2[8];
  uint8_t payload[QZ_W11P_MAX_PAYLOAD_LENGTH];
} s_qz_w11p_message;
QZ_ASSERT_SIZE(s_qz_w11p_message, 2354);

/* Large enough for the longest message, with 206 bytes for what the driver puts around it. */
typedef struct s_qz_w11p_event {
  uint32_t size; /* How many bytes the driver wrote; the rest is left as it was. */
  uint16_t tag;
  uint8_t opaque[2554];
} s_qz_w11p_event;
QZ_ASSERT_SIZE(s_qz_w11p_event, 2560);

QZ_BEGIN_DECLARATIONS

/* These three need no port: with QZ_INVALID_PORT_HANDLE they open the channel for their request. */

/* Writes the radio's configuration: zeros when the request fails. */
QZstatus qzW11pGetConfig(uint32_t portHandle, uint64_t channelIndex, s_qz_w11p_config* config);

/* Sets the radio's configuration. */
QZstatus qzW11pSetConfig(uint32_t portHandle, uint64_t channelIndex,
                         const s_qz_w11p_config* config);

/* Asks for the radio's temperature, which arrives as an event. */
QZstatus qzW11pRequestTemp(uint32_t portHandle, uint64_t channelIndex);

/* Sends a message; `parameter` goes to the device with it. QZ_ERR_WRONG_PARAMETER for a payload
 * that is too long. */
QZstatus qzW11pTransmit(uint32_t portHandle, uint64_t channelIndex, uint32_t parameter,
                        const s_qz_w11p_message* message);

/* Allows all channels of the port to send. */
QZstatus qzW11pUnlockTransmission(uint32_t portHandle);

/* Takes one event, without waiting for any. QZ_ERR_QUEUE_IS_EMPTY when there is none; QZ_ERROR for
 * a damaged queue, and for an event that is longer than the record, which is dropped. */
QZstatus qzW11pReceive(uint32_t portHandle, s_qz_w11p_event* event);

QZ_END_DECLARATIONS

#endif
