// K-Line. Every operation is one request without a reply.
#include "kqzapi/kline.h"

#include <algorithm>

#include "buses/common/record_senders.h"
#include "core/export_frame.h"

namespace {

constexpr uint32_t KLINE_IOCTL_TRANSMIT = 0x10003C04;
constexpr uint32_t KLINE_IOCTL_SET_UART_PARAMS = 0x10003C08;
constexpr uint32_t KLINE_IOCTL_SWITCH_HIGHSPEED_MODE = 0x10003C0C;
constexpr uint32_t KLINE_IOCTL_SWITCH_TESTER_RESISTOR = 0x10003C10;
constexpr uint32_t KLINE_IOCTL_SET_BAUDRATE = 0x10003C14;
constexpr uint32_t KLINE_IOCTL_FAST_INIT_TESTER = 0x10003C18;
constexpr uint32_t KLINE_IOCTL_INIT_5BD_TESTER = 0x10003C20;
constexpr uint32_t KLINE_IOCTL_INIT_5BD_ECU = 0x10003C24;
constexpr uint32_t KLINE_IOCTL_SET_TIMING_TESTER = 0x10003C28;
constexpr uint32_t KLINE_IOCTL_SET_TIMING_ECU = 0x10003C2C;

struct KlineBytes {
  uint32_t length;
  uint8_t data[QZ_KLINE_MAX_LENGTH];
};
static_assert(sizeof(KlineBytes) == 304);

struct KlineFastInitRequest {
  KlineBytes pattern;
  uint32_t timing[2];
  uint32_t reserved;
};
static_assert(sizeof(KlineFastInitRequest) == 316);

// False when there are no such bytes, or too many.
bool copyBytes(KlineBytes& block, uint32_t length, const uint8_t* data) {
  if (data == nullptr || length > sizeof block.data) return false;
  block.length = length;
  std::copy_n(data, length, block.data);
  return true;
}

QZstatus klineCoreTransmit(uint32_t portHandle, uint64_t selector, uint32_t length,
                           const uint8_t* data) {
  KlineBytes request{};
  if (!copyBytes(request, length, data)) return QZ_ERR_WRONG_PARAMETER;
  return sendToChannels(portHandle, selector, KLINE_IOCTL_TRANSMIT, request);
}

QZstatus klineCoreSetUartParams(uint32_t portHandle, uint64_t selector,
                                const s_qz_kline_uart_params* params) {
  return sendRecordIfReady(portHandle, selector, KLINE_IOCTL_SET_UART_PARAMS, params);
}

QZstatus klineCoreSwitchHighspeedMode(uint32_t portHandle, uint64_t selector, uint32_t mode) {
  return sendToChannels(portHandle, selector, KLINE_IOCTL_SWITCH_HIGHSPEED_MODE, mode);
}

QZstatus klineCoreSwitchTesterResistor(uint32_t portHandle, uint64_t selector, uint32_t state) {
  return sendToChannels(portHandle, selector, KLINE_IOCTL_SWITCH_TESTER_RESISTOR, state);
}

QZstatus klineCoreSetBaudrate(uint32_t portHandle, uint64_t selector, uint32_t baudrate) {
  return sendToChannels(portHandle, selector, KLINE_IOCTL_SET_BAUDRATE, baudrate);
}

QZstatus klineCoreFastInitTester(uint32_t portHandle, uint64_t selector, uint32_t length,
                                 const uint8_t* pattern, const uint32_t timing[2]) {
  if (!ioPortIsReady(portHandle)) return QZ_ERR_INVALID_PORT;
  KlineFastInitRequest request{};
  if (length == 0 || timing == nullptr || !copyBytes(request.pattern, length, pattern))
    return QZ_ERR_WRONG_PARAMETER;
  std::copy_n(timing, std::size(request.timing), request.timing);
  return sendToChannels(portHandle, selector, KLINE_IOCTL_FAST_INIT_TESTER, request);
}

QZstatus klineCoreInit5BdTester(uint32_t portHandle, uint64_t selector,
                                const s_qz_kline_5bd_tester* params) {
  return sendRecordIfReady(portHandle, selector, KLINE_IOCTL_INIT_5BD_TESTER, params);
}

QZstatus klineCoreInit5BdEcu(uint32_t portHandle, uint64_t selector,
                             const s_qz_kline_5bd_ecu* params) {
  return sendRecordIfReady(portHandle, selector, KLINE_IOCTL_INIT_5BD_ECU, params);
}

QZstatus klineCoreSetCommunicationTimingTester(uint32_t portHandle, uint64_t selector,
                                               const s_qz_kline_tester_timing* timing) {
  return sendRecordIfReady(portHandle, selector, KLINE_IOCTL_SET_TIMING_TESTER, timing);
}

QZstatus klineCoreSetCommunicationTimingEcu(uint32_t portHandle, uint64_t selector,
                                            const s_qz_kline_ecu_timing* timing) {
  return sendRecordIfReady(portHandle, selector, KLINE_IOCTL_SET_TIMING_ECU, timing);
}

}  // namespace

QZstatus qzKlineTransmit(uint32_t portHandle, uint64_t selector, uint32_t length,
                         const uint8_t* data) {
  const ApiLock lock;
  const QZstatus status = callGuarded(klineCoreTransmit, portHandle, selector, length, data);
  TRACE_STATUS(KLINE, status, "qzKlineTransmit: len:%d bytes\n", length);
  return status;
}

QZstatus qzKlineSetUartParams(uint32_t portHandle, uint64_t selector,
                              const s_qz_kline_uart_params* params) {
  const ApiLock lock;
  const QZstatus status = callGuarded(klineCoreSetUartParams, portHandle, selector, params);
  TRACE_STATUS(KLINE, status, "qzKlineSetUartParams, klineCoreSetUartParams\n");
  return status;
}

QZstatus qzKlineSwitchHighspeedMode(uint32_t portHandle, uint64_t selector, uint32_t mode) {
  const ApiLock lock;
  const QZstatus status = callGuarded(klineCoreSwitchHighspeedMode, portHandle, selector, mode);
  TRACE_STATUS(KLINE, status, "qzKlineSwitchHighspeedMode, klineCoreSwitchHighspeedMode\n");
  return status;
}

QZstatus qzKlineSwitchTesterResistor(uint32_t portHandle, uint64_t selector, uint32_t state) {
  const ApiLock lock;
  const QZstatus status = callGuarded(klineCoreSwitchTesterResistor, portHandle, selector, state);
  TRACE_STATUS(KLINE, status, "qzKlineSwitchTesterResistor, klineCoreSwitchTesterResistor\n");
  return status;
}

QZstatus qzKlineSetBaudrate(uint32_t portHandle, uint64_t selector, uint32_t baudrate) {
  const ApiLock lock;
  const QZstatus status = callGuarded(klineCoreSetBaudrate, portHandle, selector, baudrate);
  TRACE_STATUS(KLINE, status, "qzKlineSetBaudrate, klineCoreSetBaudrate\n");
  return status;
}

QZstatus qzKlineFastInitTester(uint32_t portHandle, uint64_t selector, uint32_t length,
                               const uint8_t* pattern, const uint32_t timing[2]) {
  const ApiLock lock;
  const QZstatus status =
      callGuarded(klineCoreFastInitTester, portHandle, selector, length, pattern, timing);
  TRACE_STATUS(KLINE, status, "qzKlineFastInitTester, klineCoreFastInitTester\n");
  return status;
}

QZstatus qzKlineInit5BdTester(uint32_t portHandle, uint64_t selector,
                              const s_qz_kline_5bd_tester* params) {
  const ApiLock lock;
  const QZstatus status = callGuarded(klineCoreInit5BdTester, portHandle, selector, params);
  TRACE_STATUS(KLINE, status, "qzKlineInit5BdTester, klineCoreInit5BdTester\n");
  return status;
}

QZstatus qzKlineInit5BdEcu(uint32_t portHandle, uint64_t selector,
                           const s_qz_kline_5bd_ecu* params) {
  const ApiLock lock;
  const QZstatus status = callGuarded(klineCoreInit5BdEcu, portHandle, selector, params);
  TRACE_STATUS(KLINE, status, "qzKlineInit5BdEcu, klineCoreInit5BdEcu\n");
  return status;
}

QZstatus qzKlineSetCommunicationTimingTester(uint32_t portHandle, uint64_t selector,
                                             const s_qz_kline_tester_timing* timing) {
  const ApiLock lock;
  const QZstatus status =
      callGuarded(klineCoreSetCommunicationTimingTester, portHandle, selector, timing);
  TRACE_STATUS(KLINE, status,
               "qzKlineSetCommunicationTimingTester, klineCoreSetCommunicationTimingTester\n");
  return status;
}

QZstatus qzKlineSetCommunicationTimingEcu(uint32_t portHandle, uint64_t selector,
                                          const s_qz_kline_ecu_timing* timing) {
  const ApiLock lock;
  const QZstatus status =
      callGuarded(klineCoreSetCommunicationTimingEcu, portHandle, selector, timing);
  TRACE_STATUS(KLINE, status,
               "qzKlineSetCommunicationTimingEcu, klineCoreSetCommunicationTimingEcu\n");
  return status;
}
