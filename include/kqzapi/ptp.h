/* The hardware clocks behind the ports of an Ethernet network, and PTP on them.
 *
 * Arguments that are named after their position are handed to the device as they are. A handle that
 * names no open clock or PTP port gives QZ_ERR_WRONG_PARAMETER where no other status is named, and
 * one whose network has been closed gives QZ_ERR_INVALID_HANDLE, even if that network is opened
 * again. Such a clock keeps its handle until it is closed.
 */
#ifndef KQZAPI_PTP_H
#define KQZAPI_PTP_H

#include "status.h"

#define QZ_PTP_INVALID_HANDLE 0xFFFFFFFFu

/* The group of the ports' properties, which a clock's cannot be set in. */
#define QZ_PTP_PORT_PROPERTY_GROUP 3u
#define QZ_PTP_MAX_PROPERTY_SIZE 256u

/* As the device lays it out. */
typedef struct s_qz_ptp_time {
  uint8_t opaque[16];
} s_qz_ptp_time;
QZ_ASSERT_SIZE(s_qz_ptp_time, 16);

QZ_BEGIN_DECLARATIONS

/* Opens the clock of a virtual port or measurement point on every segment that has it, and writes
 * its handle. QZ_ERR_TWICE_REGISTER when the network has it open, QZ_ERR_INVALID_PORT for a wrong
 * `ethPortHandle`, QZ_ERROR when a device refuses, QZ_ERR_NO_RESOURCES for the 1025th. With
 * QZ_ERR_NOT_FOUND no segment lists the clock; the handle is written, and must still be closed. */
QZstatus qzNetTsEthOpenClock(uint32_t networkHandle, uint32_t ethPortHandle, uint32_t argument3,
                             uint32_t argument4, uint32_t argument5, uint32_t* clockHandle);

/* Closes a clock. Its handle is free afterwards, even with QZ_ERROR from a device that refuses. */
QZstatus qzNetTsCloseClock(uint32_t clockHandle);

/* Start and stop PTP on a clock. `reserved` must be 0. QZ_ERR_INVALID_HANDLE for a wrong handle. */
QZstatus qzNetTsPtpStartInstance(uint32_t clockHandle, uint32_t reserved);
QZstatus qzNetTsPtpStopInstance(uint32_t clockHandle, uint32_t reserved);

/* Opens a PTP port of a clock, and writes its handle, which is never given back: the 1025th of a
 * process gives QZ_ERR_NO_RESOURCES. QZ_ERR_TWICE_REGISTER, QZ_ERROR when the device refuses, and
 * QZ_ERR_INVALID_HANDLE when one of the first three arguments is all ones. */
QZstatus qzNetTsPtpOpenPort(uint32_t clockHandle, uint32_t ethPortHandle, int32_t argument3,
                            uint32_t* ptpPortHandle);

/* Write a property's value into `data`. `size` is the room on the way in, and the value's size on
 * the way out, also with QZ_ERR_INSUFFICIENT_BUFFER. */
QZstatus qzNetTsPtpGetClockProperty(uint32_t clockHandle, uint32_t propertyId,
                                    uint32_t propertyGroup, void* data, uint32_t* size,
                                    uint32_t propertyParam);
QZstatus qzNetTsPtpGetPortProperty(uint32_t ptpPortHandle, uint32_t propertyId, void* data,
                                   uint32_t* size, uint32_t propertyParam);

/* Set a property. QZ_ERR_WRONG_PARAMETER for one that cannot be set, or a wrong size or value. */
QZstatus qzNetTsPtpSetClockProperty(uint32_t clockHandle, uint32_t propertyId,
                                    uint32_t propertyGroup, const void* data, uint32_t size,
                                    uint32_t propertyParam);
QZstatus qzNetTsPtpSetPortProperty(uint32_t ptpPortHandle, uint32_t propertyId, const void* data,
                                   uint32_t size, uint32_t propertyParam);

/* Sets a clock's time. QZ_ERR_INVALID_HANDLE for QZ_PTP_INVALID_HANDLE. */
QZstatus qzNetTsPtpSetTime(uint32_t clockHandle, const s_qz_ptp_time* time,
                           const uint64_t* argument3, uint64_t argument4, uint32_t argument5,
                           uint64_t unused);

QZ_END_DECLARATIONS

#endif
