/* CAN and CAN FD. port.h explains selectors, and the statuses that all calls on a port share. */
#ifndef KQZAPI_CAN_H
#define KQZAPI_CAN_H

#include "port.h"

#define QZ_CAN_MAX_STANDARD_ID 0x7FFu
#define QZ_CAN_MAX_EXTENDED_ID 0x1FFFFFFFu

/* Which acceptance filter is meant. */
#define QZ_CAN_STANDARD_IDS 1u
#define QZ_CAN_EXTENDED_IDS 2u

/* Values of s_qz_can_tx_event.tag. */
#define QZ_CAN_EV_TAG_TX_MSG 0x440
#define QZ_CAN_EV_TAG_TX_SPECIAL 0x441 /* The library fills in its id and flags. */

/* Bits of the message flags at interface version 4. */
#define QZ_CAN_FLAG_FD 0x01u
#define QZ_CAN_FLAG_BIT_RATE_SWITCH 0x02u
#define QZ_CAN_FLAG_REMOTE 0x10u

/* A frame to send from a port of interface version 4. */
typedef struct s_qz_can_tx_event {
  uint16_t tag;
  uint8_t opaque[6];
  struct {
    struct {
      uint32_t canId;
      uint32_t flags;
      uint8_t dlc;
      uint8_t opaque[7];
      uint8_t data[64];
    } canMsg;
  } tagData;
} s_qz_can_tx_event;
QZ_ASSERT_SIZE(s_qz_can_tx_event, 88);

QZ_BEGIN_DECLARATIONS

/* Sets the filter that lets an id pass when it equals `code` in the bits of `mask`.
 * QZ_ERR_INVALID_ACCESS or QZ_ERR_INVALID_CHAN_INDEX for a channel that the port does not hold. */
QZstatus qzCanSetChannelAcceptance(uint32_t portHandle, uint64_t selector, uint32_t code,
                                   uint32_t mask, uint32_t idRange);

/* Opens the filters of `idRange`, which may name both, to every id. Statuses as above. */
QZstatus qzCanResetAcceptance(uint32_t portHandle, uint64_t selector, uint32_t idRange);

/* Lets the ids from `firstId` to `lastId` pass. */
QZstatus qzCanAddAcceptanceRange(uint32_t portHandle, uint64_t selector, uint32_t firstId,
                                 uint32_t lastId);

/* Blocks the ids from `firstId` to `lastId`. */
QZstatus qzCanRemoveAcceptanceRange(uint32_t portHandle, uint64_t selector, uint32_t firstId,
                                    uint32_t lastId);

/* Hands `*messageCount` events of QZ_TAG_TX_MSG, 1,349 at most, to each selected channel of a port
 * of version 3, and writes how many were taken. Does not wait for the bus. QZ_ERR_QUEUE_IS_FULL
 * when a channel took fewer; QZ_ERR_PORT_IS_OFFLINE when one is not activated; QZ_ERR_INVALID_SIZE
 * for none or too many; QZ_ERR_WRONG_PARAMETER for a bad tag or id. */
QZstatus qzCanTransmit(uint32_t portHandle, uint64_t selector, uint32_t* messageCount,
                       const s_qz_bus_event* events);

/* The same for a port of version 4, with 736 records at most. It clears flags in the caller's
 * records that only the driver may set. QZ_ERR_INVALID_TAG; QZ_ERR_INVALID_CANID. */
QZstatus qzCanTransmitEx(uint32_t portHandle, uint64_t selector, uint32_t messageCount,
                         uint32_t* messageCountSent, s_qz_can_tx_event* records);

/* Takes one event from a port of version 4, without waiting for one. QZ_ERR_QUEUE_IS_EMPTY when
 * there is none; QZ_ERR_INVALID_HANDLE at version 3; QZ_ERROR when a damaged record was dropped. */
QZstatus qzCanReceive(uint32_t portHandle, s_qz_can_rx_event* event);

QZ_END_DECLARATIONS

#endif
