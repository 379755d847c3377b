#include "tests/buses/bus_fixture.h"

namespace buses {
namespace {

class Daio : public BusTest {
 protected:
  Daio() { plugIn(0x40); }

  void openAndActivate(uint32_t interfaceVersion) {
    openByMask(1, interfaceVersion);
    ASSERT_EQ(qzActivateChannel(port, 1, 0x40, 0), 0);
  }
};

sim::Bytes command(uint8_t byte16, uint8_t byte17) {
  return sim::Bytes(48).setU8(0, 31).setU8(16, byte16).setU8(17, byte17);
}

sim::Bytes batchOf(const sim::Bytes& event, uint32_t version = 3, size_t entrySize = 48) {
  return words({version, 1, 0}).resize(12 + entrySize).setBytes(12, event);
}

sim::Bytes parameters(uint32_t commandWord) { return words({0x0100, commandWord}).resize(328); }

TEST_F(Daio, CommandsGoOutAsEvents) {
  openAndActivate(3);
  expectSent({
      {CALL(qzDAIORequestMeasurement(port, 1)), 0x800020F4,
       batchOf(command(0xFF, 0x8F).setU8(22, 15).setU8(24, 15)), 12},
      {CALL(qzDAIOSetDigitalOutput(port, 1, 0x1A5, 0x281)), 0x800020F4,
       batchOf(command(1, 0x40).setU8(22, 0xA5).setU8(23, 0x81)), 12},
      {CALL(qzDAIOSetAnalogOutput(port, 1, 0xFFFFFFFF, 5, 0xFFFFFFFF, 0x10007)), 0x800020F4,
       batchOf(command(2, 0x40).setU8(24, 0x0A).setU64(26, 0x0007'FFFF'0005'FFFF)), 12},
      {CALL(qzDAIOSetPWMOutput(port, 1, 0x11223344, 0x15566)), 0x800020F4,
       batchOf(command(0x10, 0x40).setU32(34, 0x11223344).setU16(38, 0x5566)), 12},
  });
}

TEST_F(Daio, TheLongerEntryOfVersion4IsFilledWithZeros) {
  openAndActivate(4);
  expectSent({{CALL(qzDAIOSetDigitalOutput(port, 1, 0, 0)), 0x800020F4,
               batchOf(command(1, 0x40), 4, 88), 12}});
}

TEST_F(Daio, ParametersAreRightAtTheDriver) {
  openByMask(1, 3);
  expectSentOnSuccess({
      {CALL(qzDAIOSetAnalogParameters(port, 1, 0x11, 2, 0xC)), 0x80002108,
       parameters(0x10000042).setBytes(152, words({3, 1, 8, 8})), 328},
      {CALL(qzDAIOSetDigitalParameters(port, 1, 0x102, 0x83)), 0x80002108,
       parameters(0x10000022).setU32(24, 1).setU32(28, 3).setU32(52, 1), 328},
      {CALL(qzDAIOSetAnalogTrigger(port, 1, 8, 20, 30)), 0x80002108,
       parameters(0x10000016).setU32(12, 30).setU32(16, 20), 328},
      {CALL(qzDAIOSetDigitalTrigger(port, 1, 0x181)), 0x80002108,
       parameters(0x10000026).setU32(12, 1).setU32(24, 7).setU32(52, 7), 328},
      {CALL(qzDAIOSetMeasurementFrequency(port, 1, 500)), 0x80002108,
       parameters(0x10000082).setU32(280, 500), 328},
  });
}

TEST_F(Daio, BadPortsAndMasksSendNothing) {
  openByMask(1, 3);
  expectRefused({
      {CALL(qzDAIOSetAnalogParameters(port, 1, 6, 4, 0)), 101},
      {CALL(qzDAIOSetDigitalParameters(port, 1, 1, 1)), 101},
      {CALL(qzDAIOSetAnalogTrigger(port, 1, 9, 0, 0)), 101},
      {CALL(qzDAIOSetAnalogTrigger(port, 1, 4, 0, 0)), 101},
      {CALL(qzDAIOSetDigitalParameters(port, 2, 1, 1)), 112},
      {CALL(qzDAIOSetDigitalParameters(port + 1, 1, 1, 1)), 118},
      {CALL(qzDAIORequestMeasurement(port, 0)), 101},
      {CALL(qzDAIORequestMeasurement(port, 1)), 113},
  });
}

TEST_F(Daio, ParametersPassOverAChannelThatHasGone) {
  openByMask(1, 3);
  device->unplug();
  EXPECT_EQ(qzDAIOSetMeasurementFrequency(port, 1, 1), 255);
  ASSERT_EQ(qzOpenDriver(), 0);  // Only now does the library know.
  EXPECT_EQ(qzDAIOSetMeasurementFrequency(port, 1, 1), 0);
}

TEST_F(Daio, ARefusedParameterEndsTheWalkWithAGeneralError) {
  openByMask(3, 3);
  sim::when(0x80002108).at(channel(0)).fail(sim::error::BUSY);
  EXPECT_EQ(qzDAIOSetMeasurementFrequency(port, 3, 1), 255);
  EXPECT_EQ(sim::requests(0x80002108).size(), 1U);
}

}  // namespace
}  // namespace buses
