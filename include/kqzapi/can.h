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

/* In s_qz_chip_params.bitRate: allows the prescalers that only some chips have. */
#define QZ_CAN_ANY_PRESCALER 0x80000000u

/* A bit lasts 1 + tseg1 + tseg2 time quanta. */
typedef struct s_qz_chip_params {
  uint32_t bitRate; /* Bit/s. */
  uint8_t sjw;
  uint8_t tseg1;
  uint8_t tseg2;
  uint8_t sam; /* Samples per bit. */
} s_qz_chip_params;
QZ_ASSERT_SIZE(s_qz_chip_params, 8);

/* The one option of s_qz_can_fd_conf. It needs a channel with the CAN FD ISO capability. */
#define QZ_CAN_FD_OPTION_ISO_SELECT 0x08u

typedef struct s_qz_can_fd_timing {
  uint32_t bitRate;
  uint32_t sjw;
  uint32_t tseg1;
  uint32_t tseg2;
} s_qz_can_fd_timing;
QZ_ASSERT_SIZE(s_qz_can_fd_timing, 16);

/* The reserved fields must be 0. */
typedef struct s_qz_can_fd_conf {
  s_qz_can_fd_timing arbitration;
  s_qz_can_fd_timing data;
  uint8_t reserved32;
  uint8_t options;
  uint16_t reserved34;
  uint32_t reserved36;
} s_qz_can_fd_conf;
QZ_ASSERT_SIZE(s_qz_can_fd_conf, 40);

/* Modes of qzCanSetChannelOutput. */
#define QZ_CAN_OUTPUT_SILENT 0u /* One of the last two, as the option "DefaultSilentMode" says. */
#define QZ_CAN_OUTPUT_NORMAL 1u
#define QZ_CAN_OUTPUT_TX_OFF 2u
#define QZ_CAN_OUTPUT_SJA_SILENT 3u

QZ_BEGIN_DECLARATIONS

/* Sets the timing whose sample point is nearest to 69 %. Drivers ask for init access.
 * QZ_ERR_WRONG_PARAMETER below 5,000 bit/s, and for a rate that no timing gives. */
QZstatus qzCanSetChannelBitrate(uint32_t portHandle, uint64_t selector, uint32_t bitrate);

/* Sets the timing as given. QZ_ERR_WRONG_PARAMETER when no prescaler fits it;
 * QZ_ERR_WRONG_CHIP_TYPE when a channel lacks the prescaler. */
QZstatus qzCanSetChannelParams(uint32_t portHandle, uint64_t selector,
                               const s_qz_chip_params* params);

/* The same from the two bus-timing registers of a controller that runs at 16 MHz. */
QZstatus qzCanSetChannelParamsC200(uint32_t portHandle, uint64_t selector, uint8_t btr0,
                                   uint8_t btr1);

/* Sets the timing of both CAN FD phases. QZ_ERR_WRONG_PARAMETER for a reserved field that is set,
 * and for an option that a channel lacks. */
QZstatus qzCanFdSetConfiguration(uint32_t portHandle, uint64_t selector,
                                 const s_qz_can_fd_conf* configuration);

/* Stores the timing that a channel starts with in the registry and, if the channel is present, in
 * its device. Needs no port. QZ_ERROR when the registry was not written; -1 when the device
 * refused; QZ_ERR_NO_RESOURCES for hardware type 0. */
QZstatus qzSetDefaultBaudrateEx(uint32_t hwType, uint32_t hwIndex, uint32_t hwChannel,
                                uint32_t parameter, uint32_t bitrate, uint32_t sjw, uint32_t tseg1,
                                uint32_t tseg2, uint32_t sam);

/* Chooses whether the port gets an event for each frame that it has sent (`tx`), and for each that
 * it has asked to send (`txrq`). */
QZstatus qzCanSetChannelMode(uint32_t portHandle, uint64_t selector, uint32_t tx, uint32_t txrq);

/* Chooses whether the channels drive the bus. QZ_ERR_WRONG_PARAMETER for QZ_CAN_OUTPUT_TX_OFF on a
 * channel that cannot do it. */
QZstatus qzCanSetChannelOutput(uint32_t portHandle, uint64_t selector, uint32_t mode);

/* Hands three settings to the channels' transceivers. */
QZstatus qzCanSetChannelTransceiver(uint32_t portHandle, uint64_t selector, uint32_t type,
                                    uint32_t lineMode, uint32_t parameter);

/* Suppresses (1) or allows (0) the events of error frames and of chip states, on all channels. */
QZstatus qzCanSetReceiveMode(uint32_t portHandle, uint8_t errorFrame, uint8_t chipState);

/* Has each channel put a chip-state event into the receive queue. */
QZstatus qzCanRequestChipState(uint32_t portHandle, uint64_t selector);

/* Drops the frames that have not been sent yet. A device that cannot do it counts as success.
 * QZ_ERR_INVALID_CHANNEL_MASK for a bad selector. */
QZstatus qzCanFlushTransmitQueue(uint32_t portHandle, uint64_t selector);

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
