/* The events that ports receive, and their text. */
#ifndef KQZAPI_EVENT_H
#define KQZAPI_EVENT_H

#include "types.h"

/* Values of s_qz_bus_event.tag. */
#define QZ_TAG_RX_MSG 1
#define QZ_TAG_CHIP_STATE 4
#define QZ_TAG_TRANSCEIVER 6
#define QZ_TAG_TIMER 8
#define QZ_TAG_TX_MSG 10
#define QZ_TAG_SYNC_PULSE 11
#define QZ_TAG_STATISTIC 14
#define QZ_TAG_LIN_MSG 20
#define QZ_TAG_LIN_ERRMSG 21
#define QZ_TAG_LIN_SYNCERR 22
#define QZ_TAG_LIN_NOANS 23
#define QZ_TAG_LIN_WAKEUP 24
#define QZ_TAG_LIN_SLEEP 25
#define QZ_TAG_LIN_CHECKSUM_INFO 26
#define QZ_TAG_DAIO_DATA 32
#define QZ_TAG_KEY_PAD 35

/* Set in a CAN id that has 29 bits instead of 11. */
#define QZ_CAN_EXTENDED_ID 0x80000000u

/* Bits of s_qz_message_data.flags. */
#define QZ_MSG_FLAG_ERROR_FRAME 0x01u
#define QZ_MSG_FLAG_OVERRUN 0x02u
#define QZ_MSG_FLAG_NERR 0x04u
#define QZ_MSG_FLAG_WAKEUP 0x08u
#define QZ_MSG_FLAG_REMOTE_FRAME 0x10u
#define QZ_MSG_FLAG_TX 0x40u
#define QZ_MSG_FLAG_TXRQ 0x80u

/* Bits of s_qz_chip_state_data.busStatus. */
#define QZ_BUS_STATUS_BUSOFF 0x01u
#define QZ_BUS_STATUS_PASSIVE 0x02u
#define QZ_BUS_STATUS_WARNING 0x04u
#define QZ_BUS_STATUS_ACTIVE 0x08u

typedef struct s_qz_message_data {
  uint32_t id;
  uint16_t flags;
  uint16_t dlc;
  uint64_t reserved1;
  uint8_t data[8];
  uint64_t reserved2;
} s_qz_message_data;
QZ_ASSERT_SIZE(s_qz_message_data, 32);

typedef struct s_qz_chip_state_data {
  uint8_t busStatus;
  uint8_t txErrors;
  uint8_t rxErrors;
} s_qz_chip_state_data;
QZ_ASSERT_SIZE(s_qz_chip_state_data, 3);

#pragma pack(push, 1)
typedef struct s_qz_statistic_data {
  uint32_t standardDataFrames;
  uint32_t standardRemoteFrames;
  uint32_t errorFrames;
  uint16_t busLoad;
  uint32_t extendedDataFrames;
  uint32_t extendedRemoteFrames;
  uint32_t overruns;
} s_qz_statistic_data;
#pragma pack(pop)
QZ_ASSERT_SIZE(s_qz_statistic_data, 26);

typedef struct s_qz_key_pad_data {
  uint8_t keyNumber;
  uint8_t keyState;
} s_qz_key_pad_data;
QZ_ASSERT_SIZE(s_qz_key_pad_data, 2);

/* In s_qz_lin_frame_data.flags, beside QZ_MSG_FLAG_TX: the device has set bit 7 beside the id. */
#define QZ_LIN_FRAME_MARKED 0x81u

typedef struct s_qz_lin_frame_data {
  uint8_t id;
  uint8_t dlc;
  uint16_t flags;
  uint8_t data[8]; /* Only the first `dlc` bytes mean something. */
  uint8_t checksum;
  uint8_t opaque;
} s_qz_lin_frame_data;
QZ_ASSERT_SIZE(s_qz_lin_frame_data, 14);

typedef struct s_qz_lin_wake_up_data {
  uint8_t flag;
  uint8_t opaque[3];
  uint32_t startOffset;
  uint32_t width;
} s_qz_lin_wake_up_data;
QZ_ASSERT_SIZE(s_qz_lin_wake_up_data, 12);

/* An event of a port of interface version 3. */
typedef struct s_qz_bus_event {
  uint8_t tag;
  uint8_t channelIndex;
  uint16_t transactionId;
  uint16_t portHandle;
  uint8_t flags;
  uint8_t reserved;
  uint64_t timeStamp;
  union {
    uint8_t raw[32];
    s_qz_message_data msg; /* QZ_TAG_RX_MSG and QZ_TAG_TX_MSG. */
    s_qz_chip_state_data chipState;
    s_qz_statistic_data statistic;
    s_qz_lin_frame_data linFrame; /* QZ_TAG_LIN_MSG. */
    s_qz_lin_wake_up_data linWakeUp;
    uint8_t linUnanswered;      /* QZ_TAG_LIN_NOANS: what the device tells of the request. */
    uint8_t linSleepFlag;       /* 0, 1 or 2; any other value means that it is unknown. */
    uint8_t linChecksumInfo[2]; /* QZ_TAG_LIN_CHECKSUM_INFO. */
    s_qz_key_pad_data keyPad;
  } tagData;
} s_qz_bus_event;
QZ_ASSERT_SIZE(s_qz_bus_event, 48);

/* Values of s_qz_can_rx_event.tag, beside QZ_TAG_TIMER and QZ_TAG_SYNC_PULSE. */
#define QZ_CAN_EV_TAG_RX_OK 0x400
#define QZ_CAN_EV_TAG_RX_ERROR 0x401
#define QZ_CAN_EV_TAG_TX_ERROR 0x402
#define QZ_CAN_EV_TAG_TX_REQUEST 0x403
#define QZ_CAN_EV_TAG_TX_OK 0x404
#define QZ_CAN_EV_TAG_CHIP_STATE 0x409

/* Values of s_qz_sync_pulse_data.source. */
#define QZ_SYNC_PULSE_EXTERNAL 0u
#define QZ_SYNC_PULSE_OUR 1u
#define QZ_SYNC_PULSE_OUR_SHARED 2u

typedef struct s_qz_can_frame_data {
  uint32_t canId;
  uint32_t flags;
  uint8_t opaque1[18];
  uint8_t dlc;
  uint8_t opaque2[5];
  uint8_t data[64];
} s_qz_can_frame_data;
QZ_ASSERT_SIZE(s_qz_can_frame_data, 96);

typedef struct s_qz_can_tx_request_data {
  uint32_t canId;
  uint32_t flags;
  uint8_t dlc;
  uint8_t opaque[3];
  uint8_t data[64];
} s_qz_can_tx_request_data;
QZ_ASSERT_SIZE(s_qz_can_tx_request_data, 76);

typedef struct s_qz_sync_pulse_data {
  uint32_t source;
  uint8_t opaque[4];
  uint64_t syncTime;
} s_qz_sync_pulse_data;
QZ_ASSERT_SIZE(s_qz_sync_pulse_data, 16);

/* An event of a CAN port of interface version 4. */
typedef struct s_qz_can_rx_event {
  uint32_t size; /* How many bytes the driver wrote; the rest is zero. */
  uint16_t tag;
  uint16_t channelIndex;
  uint8_t opaque[8];
  uint64_t reserved;
  uint64_t timeStamp;
  union {
    uint8_t raw[96];
    s_qz_can_frame_data canMsg; /* QZ_CAN_EV_TAG_RX_OK and QZ_CAN_EV_TAG_TX_OK. */
    s_qz_can_tx_request_data txRequest;
    s_qz_chip_state_data chipState;
    s_qz_sync_pulse_data syncPulse;
  } tagData;
} s_qz_can_rx_event;
QZ_ASSERT_SIZE(s_qz_can_rx_event, 128);

QZ_BEGIN_DECLARATIONS

/* An event as one line of text: "NULL" for no event, "UNKNOWN" for a tag without a text. Each of
 * the two functions has one buffer, which its next call from any thread overwrites. Neither
 * blocks. */
const char* qzGetEventString(const s_qz_bus_event* event);
const char* qzCanGetEventString(const s_qz_can_rx_event* event);

QZ_END_DECLARATIONS

#endif
