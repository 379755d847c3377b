// The library runs on the simulator, on both builds: from its load to its unload, and again.
#include "tests/support/fixture.h"

namespace {

using Attachment = support::LibraryTest;
using Numbers = std::vector<uint64_t>;

constexpr uint32_t TRACE_QZ_INIT = 1 << 3;

TEST_F(Attachment, EachLoadReadsTheOptionsAfresh) {
  sim::registry::setOption("AdjustTimerResolution", 5);
  sim::registry::setOption("DebugFlags", TRACE_QZ_INIT);
  openDriver();
  EXPECT_EQ(sim::callsOf("timeBeginPeriod"), Numbers{5});
  EXPECT_TRUE(sim::wasTraced("kcan_up: debug flags: 0x8\n"));
  EXPECT_TRUE(sim::wasTraced("::QZ_INIT:: qzapi: qzOpenDriver, stat: 0\n"));
  unload();
  EXPECT_EQ(sim::callsOf("timeEndPeriod"), Numbers{5});

  sim::clearRecord();
  sim::registry::setOption("DebugFlags", 0);
  sim::registry::setOption("AdjustTimerResolution", 7);
  openDriver();
  EXPECT_EQ(sim::callsOf("timeBeginPeriod"), Numbers{7});
  EXPECT_EQ(sim::traceLines(), std::vector<std::string>{});
}

TEST_F(Attachment, DiscoveryReadsTheChannelsOfEveryKindOfDriver) {
  const std::vector devices = {&sim::addDevice({.attachment = sim::Attachment::interfaceLinks}),
                               &sim::addDevice({.attachment = sim::Attachment::throughInterface}),
                               &sim::addDevice({.attachment = sim::Attachment::registry})};
  for (int round = 0; round < 2; ++round) {
    sim::clearRecord();
    openDriver();
    for (const sim::Device* device : devices) {
      for (const sim::Channel* channel : device->channels()) {
        EXPECT_EQ(sim::requests(*channel, 0x800020A0).size(), 1U) << channel->name();
      }
    }
    EXPECT_EQ(sim::lastRequest(0x800020A0).path, R"(\\.\simreg0b.2)");
    unload();
  }
}

}  // namespace
