// The IO module. Every operation is one request without a reply.
#include "kqzapi/io.h"

#include "buses/common/record_senders.h"
#include "core/export_frame.h"

namespace {

constexpr uint32_t IO_IOCTL_SET_TRIGGER_MODE = 0x0F003C04;
constexpr uint32_t IO_IOCTL_CONFIGURE_PORTS = 0x0F003C08;
constexpr uint32_t IO_IOCTL_SET_DIG_IN_THRESHOLD = 0x0F003C0C;
constexpr uint32_t IO_IOCTL_SET_DIG_OUT_LEVEL = 0x0F003C10;
constexpr uint32_t IO_IOCTL_SET_DIGITAL_OUTPUT = 0x0F003C14;
constexpr uint32_t IO_IOCTL_SET_DIGITAL_OUTPUT_WITH_HOLD = 0x0F003C18;
constexpr uint32_t IO_IOCTL_SET_ANALOG_OUTPUT = 0x0F003C1C;
constexpr uint32_t IO_IOCTL_SET_PWM_OUTPUT = 0x0F003C20;
constexpr uint32_t IO_IOCTL_START_SAMPLING = 0x0F003C24;
constexpr uint32_t IO_IOCTL_RESET_COM = 0x0F003C28;
constexpr uint32_t IO_IOCTL_SET_CAPTURE_TIMEOUT = 0x0F003C2C;
constexpr uint32_t IO_IOCTL_SET_ACK_MODE = 0x0F003C30;
constexpr uint32_t IO_IOCTL_SET_ACTIVATION_LINE = 0x0F003C34;

struct IoAnalogOutputRequest {
  s_qz_io_analog_output output;
  uint32_t reserved[4]{};
};
static_assert(sizeof(IoAnalogOutputRequest) == 36);

struct IoActivationLineRequest {
  uint32_t value;
  uint32_t reserved = 0;
};
static_assert(sizeof(IoActivationLineRequest) == 8);

QZstatus ioCoreSetTriggerMode(uint32_t portHandle, uint64_t selector,
                              const s_qz_io_trigger* trigger) {
  return sendRecord(portHandle, selector, IO_IOCTL_SET_TRIGGER_MODE, trigger);
}

QZstatus ioCoreConfigurePorts(uint32_t portHandle, uint64_t selector,
                              const s_qz_io_port_configuration* configuration) {
  return sendRecord(portHandle, selector, IO_IOCTL_CONFIGURE_PORTS, configuration);
}

QZstatus ioSetDigInThreshold(uint32_t portHandle, uint64_t selector, uint32_t threshold) {
  return sendToChannels(portHandle, selector, IO_IOCTL_SET_DIG_IN_THRESHOLD, threshold);
}

QZstatus ioCoreSetDigOutLevel(uint32_t portHandle, uint64_t selector, uint32_t level) {
  return sendToChannels(portHandle, selector, IO_IOCTL_SET_DIG_OUT_LEVEL, level);
}

QZstatus ioCoreSetDigitalOutput(uint32_t portHandle, uint64_t selector,
                                const s_qz_io_digital_output* output) {
  return sendRecord(portHandle, selector, IO_IOCTL_SET_DIGITAL_OUTPUT, output);
}

QZstatus ioSetDigitalOutputWithHold(uint32_t portHandle, uint64_t selector,
                                    const s_qz_io_held_digital_output* output) {
  return sendRecord(portHandle, selector, IO_IOCTL_SET_DIGITAL_OUTPUT_WITH_HOLD, output);
}

QZstatus ioSetAnalogOutput(uint32_t portHandle, uint64_t selector,
                           const s_qz_io_analog_output* output) {
  if (output == nullptr) return QZ_ERR_WRONG_PARAMETER;
  return sendToChannels(portHandle, selector, IO_IOCTL_SET_ANALOG_OUTPUT,
                        IoAnalogOutputRequest{*output});
}

QZstatus ioCoreSetPwmOutput(uint32_t portHandle, uint64_t selector,
                            const s_qz_io_pwm_output* output) {
  return sendRecord(portHandle, selector, IO_IOCTL_SET_PWM_OUTPUT, output);
}

QZstatus ioCoreStartSampling(uint32_t portHandle, uint64_t selector, uint32_t value) {
  return sendToChannels(portHandle, selector, IO_IOCTL_START_SAMPLING, value);
}

QZstatus ioCoreResetCom(uint32_t portHandle, uint64_t selector, uint32_t value) {
  return sendToChannels(portHandle, selector, IO_IOCTL_RESET_COM, value);
}

QZstatus ioCoreSetCaptureTimeout(uint32_t portHandle, uint64_t selector, uint32_t timeout) {
  return sendToChannels(portHandle, selector, IO_IOCTL_SET_CAPTURE_TIMEOUT, timeout);
}

QZstatus ioCoreSetAckMode(uint32_t portHandle, uint64_t selector, uint32_t mode) {
  return sendToChannels(portHandle, selector, IO_IOCTL_SET_ACK_MODE, mode);
}

QZstatus ioCoreSetActivationLine(uint32_t portHandle, uint64_t selector, uint32_t value) {
  return sendToChannels(portHandle, selector, IO_IOCTL_SET_ACTIVATION_LINE,
                        IoActivationLineRequest{value});
}

}  // namespace

QZstatus qzIoSetTriggerMode(uint32_t portHandle, uint64_t selector,
                            const s_qz_io_trigger* trigger) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ioCoreSetTriggerMode, portHandle, selector, trigger);
  TRACE_STATUS(IO, status, "qzIoSetTriggerMode, ioCoreSetTriggerMode\n");
  return status;
}

QZstatus qzIoConfigurePorts(uint32_t portHandle, uint64_t selector,
                            const s_qz_io_port_configuration* configuration) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ioCoreConfigurePorts, portHandle, selector, configuration);
  TRACE_STATUS(IO, status, "qzIoConfigurePorts, ioCoreConfigurePorts\n");
  return status;
}

QZstatus qzIoSetDigInThreshold(uint32_t portHandle, uint64_t selector, uint32_t threshold) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ioSetDigInThreshold, portHandle, selector, threshold);
  TRACE_STATUS(IO, status, "qzIoSetDigInThreshold , ioSetDigInThreshold\n");
  return status;
}

QZstatus qzIoSetDigOutLevel(uint32_t portHandle, uint64_t selector, uint32_t level) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ioCoreSetDigOutLevel, portHandle, selector, level);
  TRACE_STATUS(IO, status, "qzIoSetDigOutLevel, ioCoreSetDigOutLevel\n");
  return status;
}

QZstatus qzIoSetDigitalOutput(uint32_t portHandle, uint64_t selector,
                              const s_qz_io_digital_output* output) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ioCoreSetDigitalOutput, portHandle, selector, output);
  TRACE_STATUS(IO, status, "qzIoSetDigitalOutput, ioCoreSetDigitalOutput\n");
  return status;
}

QZstatus qzIoSetDigitalOutputWithHold(uint32_t portHandle, uint64_t selector,
                                      const s_qz_io_held_digital_output* output) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ioSetDigitalOutputWithHold, portHandle, selector, output);
  TRACE_STATUS(IO, status, "qzIoSetDigitalOutputWithHold, ioSetDigitalOutputWithHold\n");
  return status;
}

QZstatus qzIoSetAnalogOutput(uint32_t portHandle, uint64_t selector,
                             const s_qz_io_analog_output* output) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ioSetAnalogOutput, portHandle, selector, output);
  TRACE_STATUS(IO, status, "qzIoSetAnalogOutput, ioSetAnalogOutput\n");
  return status;
}

QZstatus qzIoSetPwmOutput(uint32_t portHandle, uint64_t selector,
                          const s_qz_io_pwm_output* output) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ioCoreSetPwmOutput, portHandle, selector, output);
  TRACE_STATUS(IO, status, "qzIoSetPwmOutput, \n");
  return status;
}

QZstatus qzIoStartSampling(uint32_t portHandle, uint64_t selector, uint32_t value) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ioCoreStartSampling, portHandle, selector, value);
  TRACE_STATUS(IO, status, "qzIoStartSampling, \n");
  return status;
}

QZstatus qzIoResetCom(uint32_t portHandle, uint64_t selector, uint32_t value) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ioCoreResetCom, portHandle, selector, value);
  TRACE_STATUS(IO, status, "qzIoResetCom\n");
  return status;
}

QZstatus qzIoSetCaptureTimeout(uint32_t portHandle, uint64_t selector, uint32_t timeout) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ioCoreSetCaptureTimeout, portHandle, selector, timeout);
  TRACE_STATUS(IO, status, "qzIoSetCaptureTimeout, ioCoreSetCaptureTimeout\n");
  return status;
}

QZstatus qzIoSetAckMode(uint32_t portHandle, uint64_t selector, uint32_t mode) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ioCoreSetAckMode, portHandle, selector, mode);
  TRACE_STATUS(IO, status, "qzIoSetAckMode\n");
  return status;
}

QZstatus qzIoSetActivationLine(uint32_t portHandle, uint64_t selector, uint32_t value) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ioCoreSetActivationLine, portHandle, selector, value);
  TRACE_STATUS(IO, status, "qzIoSetActivationLine, ioCoreSetActivationLine\n");
  return status;
}
