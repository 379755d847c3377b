/* What a device offers beside its buses, and the switches of time synchronisation. */
#ifndef KQZAPI_DEVICE_SERVICES_H
#define KQZAPI_DEVICE_SERVICES_H

#include "status.h"

/* In UTF-16 units. A description has no terminator. */
#define QZ_MAX_DESCRIPTION_LENGTH 32u

/* The two switches number their states the opposite way. */
#define QZ_TIME_SYNC_QUERY 0u
#define QZ_APPLICATION_TIME_SYNC_OFF 1u
#define QZ_APPLICATION_TIME_SYNC_ON 2u
#define QZ_GLOBAL_TIME_SYNC_ON 1u
#define QZ_GLOBAL_TIME_SYNC_OFF 2u

/* What a device's real-time clock shows. */
typedef struct s_qz_rtc_time_date {
  uint32_t fields[6]; /* Date and time, as the device orders them. */
  uint8_t reserved[32];
} s_qz_rtc_time_date;
QZ_ASSERT_SIZE(s_qz_rtc_time_date, 56);

QZ_BEGIN_DECLARATIONS

/* Both read the user's description of a channel or segment into `text` (out). `length` is the room,
 * at most 32, on the way in, and the description's length on the way out; with no room, `text` may
 * be null. QZ_ERR_INSUFFICIENT_BUFFER when the text was cut, QZ_ERROR when there is none, and
 * QZ_ERR_WRONG_PARAMETER for a type above 123 or a channel above 64. */
QZstatus qzGetHwChannelDescription(uint32_t hwType, uint32_t hwIndex, uint32_t hwChannel,
                                   QZwchar* text, uint32_t* length);
QZstatus qzGetHwSegmentDescription(uint32_t hwType, uint32_t hwIndex, uint32_t hwChannel,
                                   QZwchar* text, uint32_t* length);

/* Both store a description, within the same limits. A length of 0 deletes it, and `text` may then
 * be null. QZ_ERROR when the registry was not changed. */
QZstatus qzSetHwChannelDescription(uint32_t hwType, uint32_t hwIndex, uint32_t hwChannel,
                                   const QZwchar* text, uint32_t length);
QZstatus qzSetHwSegmentDescription(uint32_t hwType, uint32_t hwIndex, uint32_t hwChannel,
                                   const QZwchar* text, uint32_t length);

/* Both switch a device as the device manager does, and wait up to 30 seconds for the effect.
 * QZ_ERR_WRONG_PARAMETER when no known device is in the other state, QZ_ERR_INVALID_ACCESS without
 * the rights. -2: it has changed by itself; -3: it has no device node; -4: nothing happened. */
QZstatus qzDisableDevice(uint32_t hwType, uint32_t hwIndex);
QZstatus qzEnableDevice(uint32_t hwType, uint32_t hwIndex);

/* The trace settings of a device's driver: all its flags at once, or the level (out in the last) of
 * one component, whose name is cut to 255 characters. QZ_ERR_HW_NOT_PRESENT without such a device,
 * QZ_ERR_INVALID_ACCESS when none of its channels opens. */
QZstatus qzUpdateDebugFlags(uint32_t hwType, uint32_t hwIndex, uint32_t debugFlags);
QZstatus qzUpdateDebugFlagsEx(uint32_t hwType, uint32_t hwIndex, const char* logComponent,
                              uint32_t logLevel);
QZstatus qzReadDebugFlagsEx(uint32_t hwType, uint32_t hwIndex, const char* logComponent,
                            uint32_t* logLevel);

/* Says whether this process synchronises the devices' clocks itself, and tells the open ports.
 * `previous` (out, may be null) gets the earlier state, even when the mode is not a valid one. */
QZstatus qzSetApplicationTimeSync(uint32_t mode, uint32_t* previous);

/* The same for the drivers' own synchronisation, which holds for the whole computer. QZ_ERROR when
 * the registry does not have that setting, or cannot be written. */
QZstatus qzSetGlobalTimeSync(uint32_t mode, uint32_t* previous);

/* Read (out) and set the real-time clock of the devices of a port's channels. A read that the
 * device fails leaves the record zero. QZ_ERR_INVALID_PORT, QZ_ERR_WRONG_PARAMETER for an empty
 * mask, QZ_ERR_INVALID_ACCESS for a channel that the port does not have. */
QZstatus qzRtcGetTimeDate(uint32_t portHandle, uint64_t accessMask, s_qz_rtc_time_date* timeDate);
QZstatus qzRtcSetTimeDate(uint32_t portHandle, uint64_t accessMask,
                          const s_qz_rtc_time_date* timeDate);

/* Gives the drive of a logging device's storage medium, as in "E:\", in `mountPoint` (out), whose
 * `size` is at least 4 units. QZ_ERR_HW_NOT_PRESENT without such a device, QZ_ERROR when no drive
 * belongs to it. */
QZstatus qzLogGetMountPoint(uint32_t hwType, uint32_t hwIndex, QZwchar* mountPoint, uint32_t size);

QZ_END_DECLARATIONS

#endif
