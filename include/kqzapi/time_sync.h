/* Time synchronisation: the state of the hardware clocks, their common reset, and clock ports. */
#ifndef KQZAPI_TIME_SYNC_H
#define KQZAPI_TIME_SYNC_H

#include "status.h"

/* The domain whose clocks the status and reset functions work on. */
#define QZ_TS_DEFAULT_DOMAIN "qzDefaultTimeDomain"

/* The only values that qzTsCreateClock takes, and its answers to any others. */
#define QZ_TS_CLOCK_TYPE 4u
#define QZ_TS_API_VERSION 1u
#define QZ_ERR_TS_WRONG_CLOCK_TYPE ((QZstatus)1287)
#define QZ_ERR_TS_WRONG_API_VERSION ((QZstatus)1288)

/* The only selector of qzNetTsGetStatus. */
#define QZ_TS_WHOLE_NETWORK 0xFFFFFFFFu

/* The offset from a reset that has aligned nothing. */
#define QZ_TS_NO_OFFSET UINT64_MAX

#define QZ_TS_SCALE_UNDEFINED 0u
#define QZ_TS_SCALE_UTC 1u
#define QZ_TS_SCALE_TAI 2u
#define QZ_TS_SCALE_PERFORMANCE_COUNTER 3u
#define QZ_TS_SCALE_ARBITRARY 4u
#define QZ_TS_SCALE_RTC 5u

#define QZ_TS_PROTOCOL_LEGACY 0x01u
#define QZ_TS_PROTOCOL_SOFTWARE 0x02u
#define QZ_TS_PROTOCOL_HARDWARE 0x04u
#define QZ_TS_PROTOCOL_IEEE1588 0x08u
#define QZ_TS_PROTOCOL_PPS 0x10u
#define QZ_TS_PROTOCOL_GNSS 0x20u

/* The bits of a clock's configuration status. */
#define QZ_TS_CONFIG_OK 0x01u
#define QZ_TS_CONFIG_ERROR 0x02u
#define QZ_TS_CONFIG_FALLBACK 0x04u
#define QZ_TS_CONFIG_NO_IEEE1588 0x08u
#define QZ_TS_CONFIG_NO_SOFTWARE_SYNC 0x10u

#pragma pack(push, 4)
typedef struct s_qz_ts_domain_time {
  uint64_t domainTime;
  uint8_t opaque[60];
} s_qz_ts_domain_time;
#pragma pack(pop)
QZ_ASSERT_SIZE(s_qz_ts_domain_time, 68);

typedef struct s_qz_ts_hw_sync_config {
  uint8_t bytes0[44];
  uint32_t word44;
  uint8_t bytes48[16];
} s_qz_ts_hw_sync_config;
QZ_ASSERT_SIZE(s_qz_ts_hw_sync_config, 64);

QZ_BEGIN_DECLARATIONS

/* The next four write a time scale, two words of leap seconds (zero unless the scale is UTC, TAI or
 * RTC) and the master that the clocks follow. For several clocks they answer
 * QZ_ERR_TS_DOMAIN_NOT_SYNC when these disagree although a protocol is active, and
 * QZ_ERR_TS_INVALID_CLUSTER_MASTER, QZ_ERR_TS_AGGREGATE_STATUS or QZ_ERR_TS_CLOCK_NOT_FOUND for one
 * that has no master, has no time scale or is unknown. */

/* The state of one channel's clock, whose identity goes to `ownClockId` (may be null), or with
 * QZ_ALL_CHANNELS of all the port's clocks. Success means synchronised to the domain; the outputs
 * also hold with QZ_ERR_TS_SYNC_TO_LOCAL and QZ_ERR_TS_SYNC_OFF. QZ_ERR_TS_CLOCK_NOT_SYNC,
 * QZ_ERR_INVALID_CHANNEL_MASK for any other selector, QZ_ERR_WRONG_PARAMETER for a wrong port. */
QZstatus qzTsGetStatus(uint32_t portHandle, uint64_t selector, uint32_t* timeScale,
                       uint32_t leapSeconds[2], TsClockUuid* masterClockId,
                       TsClockUuid* ownClockId);

/* The same for all clocks of a network, or of all that is open for QZ_NET_INVALID_HANDLE.
 * `ownClockId` (may be null) is only zeroed. */
QZstatus qzNetTsGetStatus(uint32_t networkHandle, uint32_t selector, uint32_t* timeScale,
                          uint32_t leapSeconds[2], TsClockUuid* masterClockId,
                          TsClockUuid* ownClockId);

/* Two names of one function. It restarts the time stamps of a port or network, or of all for
 * QZ_INVALID_PORT_HANDLE, and gives synchronised clocks one offset: the smallest of theirs, or
 * `*offset` unless that is 0. Afterwards `*offset` is the one in use. Every pointer may be null.
 * QZ_ERR_TS_MIN_OFFSET_SET when the wish was too large and the smallest was used;
 * QZ_ERR_TS_RESET_CLOCK and QZ_ERR_TS_SET_CLOCK_OFFSET when a device refuses. */
QZstatus qzTsResetClocks(uint32_t portHandle, uint32_t* timeScale, uint32_t leapSeconds[2],
                         TsClockUuid* masterClockId, uint64_t* offset);
QZstatus qzNetTsResetClocks(uint32_t portHandle, uint32_t* timeScale, uint32_t leapSeconds[2],
                            TsClockUuid* masterClockId, uint64_t* offset);

/* The same as qzNetTsSetNotification. */
QZstatus qzTsSetNotification(uint32_t portHandle, uint32_t networkHandle, QZhandle* event);

/* Opens a clock on a domain, whose name has at most 31 characters, and writes its handle
 * (QZ_INVALID_PORT_HANDLE on failure). QZ_ERR_HW_NOT_PRESENT without the drivers' service, QZ_ERROR
 * when there are several or no port is free. */
QZstatus qzTsCreateClock(uint32_t* clockHandle, const char* domainName, uint32_t clockType,
                         uint32_t apiVersion);

/* The next four answer QZ_ERR_INVALID_PORT for a handle that is not from qzTsCreateClock. */

/* Closes the clock. */
QZstatus qzTsDestroyClock(uint32_t clockHandle);

/* Write the reference time or the domain's time, and the local time of the same moment. */
QZstatus qzTsGetCurrentTime(uint32_t clockHandle, uint64_t* refTime, uint64_t* slaveTime);
QZstatus qzTsGetDomainTime(uint32_t clockHandle, s_qz_ts_domain_time* domainTime,
                           uint64_t* slaveTime);

/* Only for a clock that is not open on a domain yet. As qzTsCreateClock gives no such clock, the
 * answer is QZ_ERR_INVALID_ACCESS. */
QZstatus qzTsSetHwSyncClockConfiguration(uint32_t clockHandle,
                                         const s_qz_ts_hw_sync_config* config);

/* Restarts the PTP client of the drivers' service. Answers as qzTsCreateClock does. */
QZstatus qzTsRestartPtpClient(void);

/* Each writes a value's text into `buffer`, cut to `size` bytes with its terminator, and fills the
 * rest with zeros. A size of 0 writes nothing. They never block. */
QZstatus qzTsGetClkCfgStatString(uint32_t configStatus, char* buffer, uint32_t size);
QZstatus qzTsGetClockIdString(const TsClockUuid* clockId, char* buffer, uint32_t size);
QZstatus qzTsGetTimeScaleString(uint32_t timeScale, char* buffer, uint32_t size);
QZstatus qzTsGetProtocolString(uint32_t protocols, char* buffer, uint32_t size);
/* These two take the timeSource and clockAccuracy codes of IEEE 1588-2008. */
QZstatus qzTsGetMasterTimeSourceString(int32_t timeSource, char* buffer, uint32_t size);
QZstatus qzTsGetPtpClkAccuracyString(uint32_t clockAccuracy, char* buffer, uint32_t size);

QZ_END_DECLARATIONS

#endif
