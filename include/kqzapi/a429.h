/* ARINC 429: ports of QZ_BUS_ARINC429, which need interface version 4. Selectors are described in
 * port.h. */
#ifndef KQZAPI_A429_H
#define KQZAPI_A429_H

#include "port.h"

#define QZ_A429_MAX_MESSAGES 2698u

typedef struct s_qz_a429_channel_params {
  uint32_t opaque[8];
} s_qz_a429_channel_params;
QZ_ASSERT_SIZE(s_qz_a429_channel_params, 32);

typedef struct s_qz_a429_message {
  uint32_t opaque[6];
} s_qz_a429_message;
QZ_ASSERT_SIZE(s_qz_a429_message, 24);

/* Large enough for a message, with 104 bytes for what the driver puts around it. */
typedef struct s_qz_a429_event {
  uint32_t size; /* How many bytes the driver wrote; the rest is left as it was. */
  uint16_t tag;
  uint8_t opaque[122];
} s_qz_a429_event;
QZ_ASSERT_SIZE(s_qz_a429_event, 128);

QZ_BEGIN_DECLARATIONS

/* Configures the channels. QZ_ERR_INVALID_CHANNEL_MASK for a selector that the port refuses. */
QZstatus qzA429SetChannelParams(uint32_t portHandle, uint64_t selector,
                                const s_qz_a429_channel_params* params);

/* Offers `count` messages to the first selected channel, and to each further one as many as the one
 * before it sent. Writes how many the last one sent: 0 when it failed without telling. QZ_ERROR for
 * too many messages; QZ_ERR_INVALID_PORT for a port of another version; QZ_ERR_WRONG_PARAMETER for
 * an empty mask; QZ_ERR_INVALID_ACCESS or QZ_ERR_INVALID_CHAN_INDEX for a foreign channel. */
QZstatus qzA429Transmit(uint32_t portHandle, uint64_t selector, uint32_t count, uint32_t* sent,
                        const s_qz_a429_message* messages);

/* Takes one event, without waiting for any. QZ_ERR_QUEUE_IS_EMPTY when there is none; QZ_ERROR for
 * a damaged queue, and for an event that is longer than the record, which is dropped. */
QZstatus qzA429Receive(uint32_t portHandle, s_qz_a429_event* event);

QZ_END_DECLARATIONS

#endif
