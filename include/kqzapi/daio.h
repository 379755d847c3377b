/* Digital and analog IO: ports of QZ_BUS_DAIO, with 8 digital and 4 analog lines to a channel.
 * Measurements are read with qzReceive, as events of QZ_TAG_DAIO_DATA.
 *
 * In a mask of lines, bit i stands for line i. An empty access mask gives QZ_ERR_WRONG_PARAMETER,
 * one with a foreign channel QZ_ERR_INVALID_ACCESS, and a foreign index QZ_ERR_INVALID_CHAN_INDEX.
 */
#ifndef KQZAPI_DAIO_H
#define KQZAPI_DAIO_H

#include "port.h"

/* In place of a value of qzDAIOSetAnalogOutput. */
#define QZ_DAIO_KEEP_OUTPUT 0xFFFFFFFFu

QZ_BEGIN_DECLARATIONS

/* Commands. They join the transmit queue: QZ_ERR_PORT_IS_OFFLINE for a channel that is not
 * activated, QZ_ERR_QUEUE_IS_FULL when there is no room. */

/* Asks for one measurement. */
QZstatus qzDAIORequestMeasurement(uint32_t portHandle, uint64_t selector);

/* Drives the digital lines of `outputMask` as the same bits of `values` say. */
QZstatus qzDAIOSetDigitalOutput(uint32_t portHandle, uint64_t selector, uint32_t outputMask,
                                uint32_t values);

/* Drives the analog lines with the low 16 bits of their values. */
QZstatus qzDAIOSetAnalogOutput(uint32_t portHandle, uint64_t selector, uint32_t line0,
                               uint32_t line1, uint32_t line2, uint32_t line3);

/* Sets the PWM output. Of `second`, the low 16 bits count. */
QZstatus qzDAIOSetPWMOutput(uint32_t portHandle, uint64_t selector, uint32_t first,
                            uint32_t second);

/* Configuration. Whatever makes a device refuse it, the answer is QZ_ERROR. */

/* Gives the analog lines their roles. QZ_ERR_WRONG_PARAMETER when the first two masks overlap. */
QZstatus qzDAIOSetAnalogParameters(uint32_t portHandle, uint64_t selector, uint32_t firstMask,
                                   uint32_t secondMask, uint32_t thirdMask);

/* Gives the digital lines their roles. QZ_ERR_WRONG_PARAMETER when both masks hold line 0; any
 * other line that both hold counts for the first. */
QZstatus qzDAIOSetDigitalParameters(uint32_t portHandle, uint64_t selector, uint32_t firstMask,
                                    uint32_t secondMask);

/* Sets the analog trigger. `lineMask` is only checked: QZ_ERR_WRONG_PARAMETER for lines 0 to 2. */
QZstatus qzDAIOSetAnalogTrigger(uint32_t portHandle, uint64_t selector, uint32_t lineMask,
                                uint32_t first, uint32_t second);

/* Makes the digital lines of the mask trigger a measurement. */
QZstatus qzDAIOSetDigitalTrigger(uint32_t portHandle, uint64_t selector, uint32_t lineMask);

/* Sets how often the device measures by itself. */
QZstatus qzDAIOSetMeasurementFrequency(uint32_t portHandle, uint64_t selector, uint32_t frequency);

QZ_END_DECLARATIONS

#endif
