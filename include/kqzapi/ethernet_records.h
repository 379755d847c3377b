/* The frames and events that Ethernet channels and Ethernet networks share. */
#ifndef KQZAPI_ETHERNET_RECORDS_H
#define KQZAPI_ETHERNET_RECORDS_H

#include "types.h"

#define QZ_ETH_MAX_DATA_LENGTH 1600u
#define QZ_ETH_MAC_ADDRESS_LENGTH 6u

/* The only bit of s_qz_eth_tx_frame.flags that may be set. The driver defines its effect. */
#define QZ_ETH_TX_FLAG_0 0x1u

/* A frame to send. Nothing past `dataLength` bytes of `data` is read. */
typedef struct s_qz_eth_tx_frame {
  uint32_t reserved0; /* The reserved fields must be 0. */
  uint32_t flags;
  uint16_t dataLength;
  uint16_t reserved10;
  uint32_t reserved12[4];
  uint8_t driverHeader[12]; /* Handed to the driver as it is. */
  uint8_t data[QZ_ETH_MAX_DATA_LENGTH];
} s_qz_eth_tx_frame;
QZ_ASSERT_SIZE(s_qz_eth_tx_frame, 1640);

/* An event of a channel or a network. It has room for the largest frame that can be sent. */
typedef struct s_qz_eth_event {
  uint32_t size; /* How many bytes of this record the event fills. */
  uint16_t tag;
  uint16_t channelIndex;
  uint8_t driverHeader[6];
  uint16_t reserved14;
  uint64_t reserved16;
  uint64_t timeStamp;
  uint8_t tagData[2016]; /* Laid out by the driver, according to the tag. */
} s_qz_eth_event;
QZ_ASSERT_SIZE(s_qz_eth_event, 2048);

#endif
