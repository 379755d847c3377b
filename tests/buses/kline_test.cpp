/*
 * Compares the requests that K-Line calls send to the driver with literal codes and blocks, and
 * checks the status of calls that must send nothing. Both tests are tables of calls that the
 * fixture's expectSent and expectRefused run on the port opened by the constructor. They share a
 * 300 byte pattern and one pair of timing values.
 */
#include "tests/buses/bus_fixture.h"

namespace buses {
namespace {

class KLine : public BusTest {
 protected:
  KLine() {
    plugIn(0x800);
    openByMask(1, 3);
  }

  const sim::Bytes bytes = pattern(300);
  const uint32_t timing[2] = {25, 50};
};

TEST_F(KLine, EveryRequestIsRightAtTheDriver) {
  const auto uart = patterned<s_qz_kline_uart_params>();
  const auto tester = patterned<s_qz_kline_5bd_tester>();
  const auto ecu = patterned<s_qz_kline_5bd_ecu>();
  const auto testerTiming = patterned<s_qz_kline_tester_timing>();
  const auto ecuTiming = patterned<s_qz_kline_ecu_timing>();
  // Lays out the length word, the data from byte 4 and zeros behind it. So counted(3, 304) shows
  // that a transmit of three bytes leaves the caller's other 297 bytes out of the block.
  const auto counted = [](uint32_t length, size_t size) {
    return sim::Bytes(size).setU32(0, length).setBytes(4, pattern(length));
  };
  expectSent({
      {CALL(qzKlineTransmit(port, 1, 0, bytes.data())), 0x10003C04, sim::Bytes(304)},
      {CALL(qzKlineTransmit(port, 1, 3, bytes.data())), 0x10003C04, counted(3, 304)},
      {CALL(qzKlineTransmit(port, 1, 300, bytes.data())), 0x10003C04, counted(300, 304)},
      {CALL(qzKlineSetUartParams(port, 1, &uart)), 0x10003C08, pattern(12)},
      {CALL(qzKlineSwitchHighspeedMode(port, 1, 1)), 0x10003C0C, words({1})},
      {CALL(qzKlineSwitchTesterResistor(port, 1, 2)), 0x10003C10, words({2})},
      {CALL(qzKlineSetBaudrate(port, 1, 10400)), 0x10003C14, words({10400})},
      {CALL(qzKlineFastInitTester(port, 1, 300, bytes.data(), timing)), 0x10003C18,
       counted(300, 316).setU32(304, 25).setU32(308, 50)},
      {CALL(qzKlineInit5BdTester(port, 1, &tester)), 0x10003C20, pattern(52)},
      {CALL(qzKlineInit5BdEcu(port, 1, &ecu)), 0x10003C24, pattern(56)},
      {CALL(qzKlineSetCommunicationTimingTester(port, 1, &testerTiming)), 0x10003C28, pattern(12)},
      {CALL(qzKlineSetCommunicationTimingEcu(port, 1, &ecuTiming)), 0x10003C2C, pattern(28)},
  });
}

// A length of 301 is one more than the block holds, and a fast init also refuses 0, which transmit
// accepts. The rows with port + 1 fix which check comes first, as their arguments are bad too.
TEST_F(KLine, BadArgumentsSendNothing) {
  expectRefused({
      {CALL(qzKlineTransmit(port, 1, 301, bytes.data())), 101},
      {CALL(qzKlineTransmit(port, 1, 0, nullptr)), 101},
      {CALL(qzKlineFastInitTester(port, 1, 0, bytes.data(), timing)), 101},
      {CALL(qzKlineFastInitTester(port, 1, 301, bytes.data(), timing)), 101},
      {CALL(qzKlineFastInitTester(port, 1, 1, nullptr, timing)), 101},
      {CALL(qzKlineFastInitTester(port, 1, 1, bytes.data(), nullptr)), 101},
      {CALL(qzKlineSetUartParams(port, 1, nullptr)), 101},
      // Only transmit looks at its arguments before it looks at the port.
      {CALL(qzKlineTransmit(port + 1, 1, 0, nullptr)), 101},
      {CALL(qzKlineFastInitTester(port + 1, 1, 0, nullptr, nullptr)), 118},
      {CALL(qzKlineSetUartParams(port + 1, 1, nullptr)), 118},
  });
}

}  // namespace
}  // namespace buses
