// The clocks of the open ports, as they are handed to time synchronisation.
#include "ports/clocks/reset_clock_adapters.h"

#include "tests/ports/port_fixture.h"

namespace ports {
namespace {

using ResetClockAdapter = PortTest;

TEST_F(ResetClockAdapter, PortsThatShareADeviceShareItsClock) {
  constexpr auto REGISTRY = sim::Attachment::registry;
  sim::addDevice({.attachment = REGISTRY, .driver = "a", .hwType = 1, .channels = 1});
  const sim::Device& device = sim::addDevice({.attachment = REGISTRY, .driver = "b", .hwType = 60});
  openDriver();
  open(0b011);
  const uint32_t keyPad = open(0b100, 3, 0x400);

  ResetClockAdapters adapters;
  ASSERT_EQ(resetClockAdaptersCollect(adapters, NO_PORT), 0);
  ASSERT_EQ(adapters.size(), 2U);
  TsClockKey key;
  EXPECT_EQ(adapters[0]->getClockId(key), 0);
  EXPECT_EQ(std::get<uint32_t>(key), 0x80003C00U);
  EXPECT_FALSE(adapters[0]->isKeyPad());
  EXPECT_TRUE(adapters[1]->isVirtualClock());

  EXPECT_EQ(adapters[0]->resetClock(), 0);
  EXPECT_EQ(adapters[0]->setClockOffset(5), 0);
  EXPECT_EQ(sim::requests(0x8000203C).size(), 1U);
  for (const sim::Channel* channel : device.channels())
    EXPECT_EQ(sim::requests(*channel, 0x80002044).at(0).in, words({5, 0}));

  adapters.clear();
  ASSERT_EQ(resetClockAdaptersCollect(adapters, keyPad), 0);
  ASSERT_EQ(adapters.size(), 1U);
  EXPECT_TRUE(adapters[0]->isKeyPad());
}

TEST_F(ResetClockAdapter, ADeviceWithAnInterfaceNeedsAListedClockUnlessItIsOfType45) {
  sim::addDevice({.hwType = 45, .channels = 1});
  sim::addDevice({.hwType = 60, .channels = 1});
  openDriver();
  ResetClockAdapters adapters;
  EXPECT_EQ(resetClockAdaptersCollect(adapters, open(1)), 0);
  EXPECT_EQ(resetClockAdaptersCollect(adapters, open(3)), 1284);
  EXPECT_EQ(adapters.size(), 1U);
}

}  // namespace
}  // namespace ports
