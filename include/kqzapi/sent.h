/* SENT: ports of QZ_BUS_SENT, which come from qzCreatePort.
 *
 * A request goes to one channel of the port (else QZ_ERR_INVALID_CHAN_INDEX), which must have been
 * added with init access (else QZ_ERR_INIT_ACCESS_MISSING). A port from qzOpenPort gives
 * QZ_ERR_INVALID_PORT_ACCESS_TYPE.
 */
#ifndef KQZAPI_SENT_H
#define KQZAPI_SENT_H

#include "port.h"

#define QZ_SENT_MAX_MESSAGES 256u

/* Values of s_qz_sent_message.tag, by how many words of `data` count. */
#define QZ_SENT_TAG_FIVE_WORDS 1u
#define QZ_SENT_TAG_TWO_WORDS 2u

typedef struct s_qz_sent_config {
  uint32_t opaque[10];
  uint32_t reserved[2]; /* Must be 0. */
} s_qz_sent_config;
QZ_ASSERT_SIZE(s_qz_sent_config, 48);

typedef struct s_qz_sent_message {
  uint32_t word0;
  uint32_t tag;
  uint32_t data[5];
} s_qz_sent_message;
QZ_ASSERT_SIZE(s_qz_sent_message, 28);

/* SENT events come in the record of CAN FD, whose `tagData.raw` is large enough for any message. */
typedef s_qz_can_rx_event s_qz_sent_event;

QZ_BEGIN_DECLARATIONS

/* Configures the channel. QZ_ERR_INVALID_RESERVED_FLD for a reserved word that is not 0. */
QZstatus qzSentSetConfig(uint32_t portHandle, uint64_t channelIndex, uint32_t parameter,
                         const s_qz_sent_config* config);

/* Each hands the two words of one setting to the channel. */
QZstatus qzSentSetMode(uint32_t portHandle, uint64_t channelIndex, uint32_t first, uint32_t second);
QZstatus qzSentSetSupplyVoltage(uint32_t portHandle, uint64_t channelIndex, uint32_t first,
                                uint32_t second);

/* Drops the messages that have not been sent yet. */
QZstatus qzSentFlushTxQueue(uint32_t portHandle, uint64_t channelIndex, uint32_t parameter);

/* Offers `*count` messages, and writes how many the device took. QZ_ERR_NO_DATA_DETECTED for none;
 * QZ_ERR_INVALID_SIZE for too many; QZ_ERR_INVALID_TAG, and nothing is sent, when one has an
 * unknown tag; QZ_ERR_INTERNAL_ERROR when the device, failing or not, tells no plausible count. */
QZstatus qzSentTransmit(uint32_t portHandle, uint64_t channelIndex, uint32_t* count,
                        const s_qz_sent_message* messages);

/* Takes one event, waiting neither for one nor for other calls. QZ_ERR_QUEUE_IS_EMPTY when there is
 * none; QZ_ERROR for a damaged queue, and for an event that is too long, which is dropped. */
QZstatus qzSentReceive(uint32_t portHandle, s_qz_sent_event* event);

QZ_END_DECLARATIONS

#endif
