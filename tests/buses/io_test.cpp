#include "tests/buses/bus_fixture.h"

namespace buses {
namespace {

class IoModule : public BusTest {
 protected:
  IoModule() {
    plugIn(0x40, 3);
    openByMask(7, 3);
  }
};

TEST_F(IoModule, EveryRequestIsRightAtTheDriver) {
  const auto trigger = patterned<s_qz_io_trigger>();
  const auto ports = patterned<s_qz_io_port_configuration>();
  const auto digital = patterned<s_qz_io_digital_output>();
  const auto held = patterned<s_qz_io_held_digital_output>();
  const auto analog = patterned<s_qz_io_analog_output>();
  const auto pwm = patterned<s_qz_io_pwm_output>();
  expectSent({
      {CALL(qzIoSetTriggerMode(port, 1, &trigger)), 0x0F003C04, pattern(20)},
      {CALL(qzIoConfigurePorts(port, 1, &ports)), 0x0F003C08, pattern(72)},
      {CALL(qzIoSetDigInThreshold(port, 1, 2500)), 0x0F003C0C, words({2500})},
      {CALL(qzIoSetDigOutLevel(port, 1, 12)), 0x0F003C10, words({12})},
      {CALL(qzIoSetDigitalOutput(port, 1, &digital)), 0x0F003C14, pattern(8)},
      {CALL(qzIoSetDigitalOutputWithHold(port, 1, &held)), 0x0F003C18, pattern(12)},
      {CALL(qzIoSetAnalogOutput(port, 1, &analog)), 0x0F003C1C, pattern(20).resize(36)},
      {CALL(qzIoSetPwmOutput(port, 1, &pwm)), 0x0F003C20, pattern(68)},
      {CALL(qzIoStartSampling(port, 1, 3)), 0x0F003C24, words({3})},
      {CALL(qzIoResetCom(port, 1, 4)), 0x0F003C28, words({4})},
      {CALL(qzIoSetCaptureTimeout(port, 1, 70000)), 0x0F003C2C, words({70000})},
      {CALL(qzIoSetAckMode(port, 1, 2)), 0x0F003C30, words({2})},
      {CALL(qzIoSetActivationLine(port, 1, 5)), 0x0F003C34, words({5, 0})},
  });
}

TEST_F(IoModule, TheRecordIsCheckedBeforeThePort) {
  expectRefused({
      {CALL(qzIoSetTriggerMode(port + 1, 1, nullptr)), 101},
      {CALL(qzIoSetAnalogOutput(port + 1, 1, nullptr)), 101},
      {CALL(qzIoResetCom(port + 1, 1, 0)), 118},
      {CALL(qzIoResetCom(port, 8, 0)), 204},
  });
}

TEST_F(IoModule, TheFirstFailingChannelEndsTheCall) {
  sim::when(0x0F003C30).at(channel(1)).fail(sim::error::BUSY);
  EXPECT_EQ(qzIoSetAckMode(port, 7, 1), 120);
  EXPECT_EQ(sim::requests(channel(0), 0x0F003C30).size(), 1U);
  EXPECT_EQ(sim::requests(channel(2), 0x0F003C30).size(), 0U);
}

}  // namespace
}  // namespace buses
