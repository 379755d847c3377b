/* The IO module of a channel: digital and analog lines, PWM outputs and sampling. Samples and
 * events arrive in the port's receive queue.
 *
 * Every call sends one request to each selected channel (see port.h). A selector that the port
 * refuses gives QZ_ERR_INVALID_CHANNEL_MASK. Values and records go to the device as they are.
 */
#ifndef KQZAPI_IO_H
#define KQZAPI_IO_H

#include "port.h"

typedef struct s_qz_io_port_configuration {
  uint32_t opaque[18];
} s_qz_io_port_configuration;
QZ_ASSERT_SIZE(s_qz_io_port_configuration, 72);

typedef struct s_qz_io_trigger {
  uint32_t opaque[5];
} s_qz_io_trigger;
QZ_ASSERT_SIZE(s_qz_io_trigger, 20);

typedef struct s_qz_io_digital_output {
  uint32_t opaque[2];
} s_qz_io_digital_output;
QZ_ASSERT_SIZE(s_qz_io_digital_output, 8);

typedef struct s_qz_io_held_digital_output {
  uint32_t opaque[3];
} s_qz_io_held_digital_output;
QZ_ASSERT_SIZE(s_qz_io_held_digital_output, 12);

typedef struct s_qz_io_analog_output {
  uint32_t opaque[5];
} s_qz_io_analog_output;
QZ_ASSERT_SIZE(s_qz_io_analog_output, 20);

typedef struct s_qz_io_pwm_output {
  uint32_t opaque[17];
} s_qz_io_pwm_output;
QZ_ASSERT_SIZE(s_qz_io_pwm_output, 68);

QZ_BEGIN_DECLARATIONS

/* Each sets one property of the module. */
QZstatus qzIoConfigurePorts(uint32_t portHandle, uint64_t selector,
                            const s_qz_io_port_configuration* configuration);
QZstatus qzIoSetTriggerMode(uint32_t portHandle, uint64_t selector, const s_qz_io_trigger* trigger);
QZstatus qzIoSetDigInThreshold(uint32_t portHandle, uint64_t selector, uint32_t threshold);
QZstatus qzIoSetDigOutLevel(uint32_t portHandle, uint64_t selector, uint32_t level);
QZstatus qzIoSetCaptureTimeout(uint32_t portHandle, uint64_t selector, uint32_t timeout);
QZstatus qzIoSetAckMode(uint32_t portHandle, uint64_t selector, uint32_t mode);

/* Each drives outputs of one kind. */
QZstatus qzIoSetDigitalOutput(uint32_t portHandle, uint64_t selector,
                              const s_qz_io_digital_output* output);
QZstatus qzIoSetDigitalOutputWithHold(uint32_t portHandle, uint64_t selector,
                                      const s_qz_io_held_digital_output* output);
QZstatus qzIoSetAnalogOutput(uint32_t portHandle, uint64_t selector,
                             const s_qz_io_analog_output* output);
QZstatus qzIoSetPwmOutput(uint32_t portHandle, uint64_t selector, const s_qz_io_pwm_output* output);
QZstatus qzIoSetActivationLine(uint32_t portHandle, uint64_t selector, uint32_t value);

/* Has the module take samples. */
QZstatus qzIoStartSampling(uint32_t portHandle, uint64_t selector, uint32_t value);

/* Resets the communication with the module. */
QZstatus qzIoResetCom(uint32_t portHandle, uint64_t selector, uint32_t value);

QZ_END_DECLARATIONS

#endif
