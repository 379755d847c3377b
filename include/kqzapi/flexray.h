/* FlexRay: ports of QZ_BUS_FLEXRAY, which need interface version 4.
 *
 * Selectors are described in port.h. One that the port refuses gives QZ_ERR_INVALID_CHANNEL_MASK.
 * The calls that work on one channel answer QZ_ERR_INVALID_CHAN_INDEX for none or several.
 */
#ifndef KQZAPI_FLEXRAY_H
#define KQZAPI_FLEXRAY_H

#include "port.h"

/* In 16-bit words. */
#define QZ_FR_MAX_PAYLOAD_LENGTH 127u

/* The tag of a frame for qzFrInitStartupAndSync. */
#define QZ_FR_TAG_STARTUP_FRAME 130u

typedef struct s_qz_fr_cluster_configuration {
  uint32_t opaque[79];
} s_qz_fr_cluster_configuration;
QZ_ASSERT_SIZE(s_qz_fr_cluster_configuration, 316);

typedef struct s_qz_fr_channel_configuration {
  uint32_t opaque[87];
} s_qz_fr_channel_configuration;
QZ_ASSERT_SIZE(s_qz_fr_channel_configuration, 348);

typedef struct s_qz_fr_mode {
  uint32_t opaque[32];
} s_qz_fr_mode;
QZ_ASSERT_SIZE(s_qz_fr_mode, 128);

typedef struct s_qz_fr_acceptance_filter {
  uint32_t opaque[5];
} s_qz_fr_acceptance_filter;
QZ_ASSERT_SIZE(s_qz_fr_acceptance_filter, 20);

/* Nothing behind the payload's last word is read. */
typedef struct s_qz_fr_frame {
  uint32_t size; /* Not read: the library works it out. */
  uint16_t tag;
  uint8_t opaque1[30];
  uint8_t byte36; /* In a startup frame, at most `byte37`. */
  uint8_t byte37;
  uint8_t payloadLength; /* In 16-bit words. */
  uint8_t opaque2[5];
  uint8_t payload[256];
} s_qz_fr_frame;
QZ_ASSERT_SIZE(s_qz_fr_frame, 300);

/* Large enough for the longest frame, which has 300 bytes. */
typedef struct s_qz_fr_event {
  uint32_t size; /* How many bytes the driver wrote; the rest is left as it was. */
  uint16_t tag;
  uint16_t channelIndex;
  uint8_t opaque[8];
  uint64_t timeStamp;
  uint64_t secondTimeStamp;
  uint8_t tagData[480];
} s_qz_fr_event;
QZ_ASSERT_SIZE(s_qz_fr_event, 512);

typedef struct s_qz_api_limitations {
  uint32_t busType; /* In. */
  uint32_t reserved;
  uint32_t limitations[32]; /* Out. */
} s_qz_api_limitations;
QZ_ASSERT_SIZE(s_qz_api_limitations, 136);

QZ_BEGIN_DECLARATIONS

/* Each hands one setting to the selected channels. */
QZstatus qzFrSetConfiguration(uint32_t portHandle, uint64_t selector,
                              const s_qz_fr_cluster_configuration* configuration);
QZstatus qzFrSetMode(uint32_t portHandle, uint64_t selector, const s_qz_fr_mode* mode);
QZstatus qzFrSetAcceptanceFilter(uint32_t portHandle, uint64_t selector,
                                 const s_qz_fr_acceptance_filter* filter);
QZstatus qzFrSetTransceiverMode(uint32_t portHandle, uint64_t selector, uint32_t first,
                                uint32_t second);
QZstatus qzFrSetupSymbolWindow(uint32_t portHandle, uint64_t selector, uint32_t unused,
                               uint32_t value);
QZstatus qzFrActivateSpy(uint32_t portHandle, uint64_t selector, uint32_t value);

/* Hands `*value` to the channels' gateway. After a failure it sends the value 8 as well, and
 * answers the first failure. */
QZstatus qzFrActivateGateway(uint32_t portHandle, uint64_t selector, const uint32_t* value);

/* Writes the configuration of one channel. When the driver fails the request, the record is what
 * its reply holds, which is all zero unless the driver wrote to it. A port that is not finalized
 * (QZ_ERR_INVALID_PORT) and a selector that does not name exactly one of its channels
 * (QZ_ERR_INVALID_CHAN_INDEX) leave the record alone. */
QZstatus qzFrGetChannelConfiguration(uint32_t portHandle, uint64_t selector,
                                     s_qz_fr_channel_configuration* configuration);

/* Sets the startup and sync frame of one channel. QZ_ERR_WRONG_PARAMETER for another tag than
 * QZ_FR_TAG_STARTUP_FRAME, for `byte36` above `byte37`, and for a payload that is too long. */
QZstatus qzFrInitStartupAndSync(uint32_t portHandle, uint64_t selector, const s_qz_fr_frame* frame);

/* Sends a frame on one channel. QZ_ERR_WRONG_PARAMETER for a payload that is too long. */
QZstatus qzFrTransmit(uint32_t portHandle, uint64_t selector, const s_qz_fr_frame* frame);

/* Sends a symbol on one channel. */
QZstatus qzFrSendSymbolWindow(uint32_t portHandle, uint64_t selector, uint32_t value);

/* Takes one event, without waiting for any. QZ_ERR_QUEUE_IS_EMPTY when there is none; QZ_ERROR for
 * a damaged queue, and for an event that is longer than the record, which is dropped. */
QZstatus qzFrReceive(uint32_t portHandle, s_qz_fr_event* event);

/* Writes the limitations of one channel. QZ_ERR_NOT_IMPLEMENTED unless the record's `busType` is
 * QZ_BUS_FLEXRAY. */
QZstatus qzGetApiLimitations(uint32_t portHandle, uint64_t selector, s_qz_api_limitations* record);

/* Hands `*value` to the channel whose timer serves the port, for notification by that timer.
 * QZ_ERR_NOT_IMPLEMENTED unless the handle names a FlexRay port; QZ_ERR_INVALID_ACCESS when none of
 * its channels has a timer. */
QZstatus qzSetTimerBasedNotify(uint32_t portHandle, const uint64_t* value);

QZ_END_DECLARATIONS

#endif
