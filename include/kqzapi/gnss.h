/* GNSS receivers: channels of QZ_BUS_GNSS, whose ports come from qzCreatePort.
 *
 * Only qzGNSSReceive needs a port. With QZ_INVALID_PORT_HANDLE the other calls open the channel for
 * their one request. An unknown channel index gives QZ_ERR_INVALID_CHAN_INDEX, and a channel that
 * the port does not hold QZ_ERR_INVALID_CHANNEL_MASK.
 */
#ifndef KQZAPI_GNSS_H
#define KQZAPI_GNSS_H

#include "port.h"

#define QZ_GNSS_MAX_UPDATE_RATE 65535u
/* The bits that s_qz_gnss_nmea_config.sentenceMask may have. */
#define QZ_GNSS_NMEA_SENTENCES 0x73u
#define QZ_GNSS_BATTERY_STATE_UNKNOWN 0xFFFFFFFFu

/* A value of s_qz_gnss_event.tag. */
#define QZ_GNSS_TAG_NMEA 0x801u
/* A longer text comes without a terminator. */
#define QZ_GNSS_MAX_TERMINATED_LENGTH 126u

typedef struct s_qz_gnss_nav_config {
  uint32_t opaque[5];
  uint8_t byte20;
  uint8_t unused[3]; /* Neither sent nor written. */
  uint32_t word24;
} s_qz_gnss_nav_config;
QZ_ASSERT_SIZE(s_qz_gnss_nav_config, 28);

typedef struct s_qz_gnss_nmea_config {
  uint32_t sentenceMask;
  uint32_t word4;  /* 0 or 1. */
  uint32_t word8;  /* 0 to 5. */
  uint32_t word12; /* 0 or 1. */
} s_qz_gnss_nmea_config;
QZ_ASSERT_SIZE(s_qz_gnss_nmea_config, 16);

typedef struct s_qz_gnss_nmea_data {
  uint32_t length;
  char text[220];
} s_qz_gnss_nmea_data;
QZ_ASSERT_SIZE(s_qz_gnss_nmea_data, 224);

/* Large enough for the longest NMEA sentence, of 82 characters, and for receivers that go well
 * beyond that. */
typedef struct s_qz_gnss_event {
  uint32_t size; /* How many bytes the driver wrote. */
  uint16_t tag;
  uint8_t opaque[26];
  union {
    uint8_t raw[224];
    s_qz_gnss_nmea_data nmea;
  } tagData;
} s_qz_gnss_event;
QZ_ASSERT_SIZE(s_qz_gnss_event, 256);

QZ_BEGIN_DECLARATIONS

/* Each writes one part of the receiver's configuration: zeros when the request fails. */
QZstatus qzGNSSGetRcvCfg(uint32_t portHandle, uint64_t channelIndex, uint32_t* config);
QZstatus qzGNSSGetNavCfg(uint32_t portHandle, uint64_t channelIndex, s_qz_gnss_nav_config* config);
QZstatus qzGNSSGetNmeaCfg(uint32_t portHandle, uint64_t channelIndex,
                          s_qz_gnss_nmea_config* config);

/* Each sets one part of it. QZ_ERR_WRONG_PARAMETER for a value outside the limits above. */
QZstatus qzGNSSSetRcvCfg(uint32_t portHandle, uint64_t channelIndex, uint32_t config);
QZstatus qzGNSSSetNavCfg(uint32_t portHandle, uint64_t channelIndex,
                         const s_qz_gnss_nav_config* config);
QZstatus qzGNSSSetNmeaCfg(uint32_t portHandle, uint64_t channelIndex,
                          const s_qz_gnss_nmea_config* config);
QZstatus qzGNSSSetNavUpdateRate(uint32_t portHandle, uint64_t channelIndex, uint32_t rate);

/* Writes the state of the receiver's battery, on success only: QZ_GNSS_BATTERY_STATE_UNKNOWN when
 * the port does not have the channel open. */
QZstatus qzGNSSGetBatteryState(uint32_t portHandle, uint64_t channelIndex, uint32_t* state);

/* Takes one event, without waiting for any. QZ_ERR_QUEUE_IS_EMPTY when there is none; QZ_ERROR for
 * a damaged queue, and for an event that is longer than the record, which is dropped. */
QZstatus qzGNSSReceive(uint32_t portHandle, s_qz_gnss_event* event);

QZ_END_DECLARATIONS

#endif
