// Activation, notification, timers, clocks and version texts.
#include "tests/ports/port_fixture.h"

namespace ports {
namespace {

using ChannelOperations = PortTest;

TEST_F(ChannelOperations, ActivationTakesAllChannelsOrNone) {
  const sim::Device& device = sim::addDevice({.channels = 3});
  openDriver();
  const uint32_t byMask = open(7);
  const uint32_t byIndex = openByIndex({0, 1, 2});
  EXPECT_EQ(qzActivateChannel(byMask, 7, 2, 0), 112);
  EXPECT_EQ(qzActivateChannel(byMask, 8, CAN, 0), 101);

  sim::when(0x800020F8).at(device.channel(1)).fail(sim::error::NOT_READY);
  sim::clearRecord();
  EXPECT_EQ(qzActivateChannel(byMask, 7, CAN, 0), 112);
  EXPECT_EQ(sim::codesOf(sim::requests()), (Codes{0x80002074, 0x800020F8, 0x800020F8, 0x8000204C}));
  EXPECT_EQ(sim::lastRequest(0x800020F8).in, words({0, CAN, 0}));
  EXPECT_EQ(qzActivateChannel(byIndex, QZ_ALL_CHANNELS, CAN, 0), 113);

  // Passed over, the channel counts as activated but cannot transmit.
  sim::clearRecord();
  EXPECT_EQ(qzActivateChannel(byMask, 7, CAN, 1 | 16), 0);
  EXPECT_EQ(sim::codesOf(sim::requests()), Codes(3, 0x800020F8));
  const s_qz_bus_event message = frame(1);
  uint32_t count = 1;
  EXPECT_EQ(qzCanTransmit(byMask, 2, &count, &message), 113);

  sim::when(0x8000204C).at(device.channel(0)).fail(sim::error::BUSY);
  EXPECT_EQ(qzDeactivateChannel(byMask, 7), 120);
  EXPECT_EQ(sim::requests(0x8000204C).size(), 3U);
  EXPECT_EQ(qzDeactivateChannel(256, 7), 101);
}

TEST_F(ChannelOperations, ARefusedEventIsOfferedAgainUntilTheDriverTakesIt) {
  sim::addDevice();
  openDriver();
  const uint32_t port = openActive(1);
  QZhandle first = nullptr;
  QZhandle second = nullptr;
  sim::failCalls("CreateEventA", sim::error::NOT_ENOUGH_MEMORY, 1);
  EXPECT_EQ(qzSetNotification(port, &first, 2), 152);
  sim::when(0x80002084).nth(1).fail(sim::error::BUSY);
  EXPECT_EQ(qzSetNotification(port, &first, 2), 120);
  EXPECT_EQ(qzSetNotification(port, &second, 2), 0);
  EXPECT_EQ(qzSetNotification(port, &second, 9), 0);
  EXPECT_EQ(first, second);
  EXPECT_EQ(sim::lastRequest().in, Bytes::of(first).resize(16).setU32(8, 2));

  sim::canBus().send({.id = 1});
  EXPECT_FALSE(support::isSignalled(first));
  sim::canBus().send({.id = 2});
  EXPECT_TRUE(support::isSignalled(first));
  EXPECT_EQ(qzSetNotificationHandle(port, &first, 5), 0);
  EXPECT_EQ(sim::lastRequest().in.u32(8), 5U);
}

TEST_F(ChannelOperations, TheTimerRunsOnTheBestChannel) {
  sim::addDevice({.channels = 1, .transceiverType = 0});
  const sim::Device& poor = sim::addDevice({.hwType = 15, .channels = 1, .transceiverType = 0});
  const sim::Device& good = sim::addDevice({.driver = "good", .channels = 1});
  sim::registry::setDword(sim::registry::libraryKey("Drivers\\good"), "TimerEligibility", 5);
  openDriver();
  const uint32_t port = open(7);
  EXPECT_EQ(qzSetTimerRate(open(1), 100), 255);

  for (const auto& [rate, sent] : {std::pair(0U, 0U), {50, 1}, {250, 2}}) {
    EXPECT_EQ(qzSetTimerRate(port, rate), 0);
    EXPECT_EQ(sim::requests(good.channel(0)).back().in, words({sent}));
  }
  uint64_t selector = 1;
  uint32_t rate = 50;
  EXPECT_EQ(qzSetTimerRateAndChannel(port, &selector, &rate), 120);
  selector = 0;
  sim::when(0x80002120).reply([](sim::Request& request) { request.out.setU32(0, 60); });
  EXPECT_EQ(qzSetTimerRateAndChannel(port, &selector, &rate), 0);
  EXPECT_EQ(std::pair(selector, rate), std::pair(uint64_t{4}, 60U));
  selector = 3;
  sim::when(0x80002120).fail(sim::error::INVALID_FUNCTION);
  EXPECT_EQ(qzSetTimerRateAndChannel(port, &selector, &rate), 0);
  EXPECT_EQ(std::pair(selector, rate), std::pair(uint64_t{2}, 100U));
  EXPECT_EQ(sim::requests(poor.channel(0), 0x80002058).at(0).in, words({1}));
}

// A driver's value is its channels' priority, whether the registry or a device names them.
TEST_F(ChannelOperations, TheTimerFollowsTheDriversPriorityOfAnyChannel) {
  const auto install = [](sim::Attachment attachment, const char* driver, uint32_t priority) {
    const sim::Device& device =
        sim::addDevice({.attachment = attachment, .driver = driver, .channels = 1});
    sim::registry::setDword(sim::registry::libraryKey(std::string("Drivers\\") + driver),
                            "TimerEligibility", priority);
    return &device.channel(0);
  };
  const sim::Channel* const byInterface = install(sim::Attachment::interfaceLinks, "usb", 3);
  install(sim::Attachment::registry, "rega", 2);
  const sim::Channel* const best = install(sim::Attachment::registry, "regb", 5);
  openDriver();

  for (const auto& [mask, timer] :
       {std::pair(0b110U, best), {0b101U, best}, {0b011U, byInterface}}) {
    sim::clearRecord();
    const uint32_t port = open(mask);
    EXPECT_EQ(qzSetTimerRate(port, 50), 0);
    const auto sent = sim::requests(0x80002058);
    ASSERT_EQ(sent.size(), 1U) << mask;
    EXPECT_EQ(sent[0].object, timer) << mask << " went to " << sent[0].path;
    EXPECT_EQ(qzClosePort(port), 0);
  }
}

TEST_F(ChannelOperations, AClockResetAlignsTheDevicesThatCanBe) {
  std::vector<sim::Device*> devices;
  for (const uint64_t offset : {300U, 200U, 100U}) {
    devices.push_back(&sim::addDevice());
    sim::when(0x80002040).at(*devices.back()).reply([offset](sim::Request& request) {
      request.out.setU64(0, offset);
    });
    for (sim::Channel* channel : devices.back()->channels())
      channel->info.setBits(56, offset != 100 ? 3 : 1);
  }
  openDriver();
  const uint32_t port = open(0b011111);

  // A write that fails is reported, and does not keep the others from theirs.
  sim::when(0x80002044).nth(1).fail(sim::error::BUSY);
  EXPECT_EQ(qzResetClock(port), 255);
  EXPECT_EQ(sim::requests(0x8000203C).size(), 3U);
  std::vector<uint64_t> written;
  for (const auto& request : sim::requests(0x80002044)) written.push_back(request.in.u64(0));
  EXPECT_EQ(written, (std::vector<uint64_t>{200, 200, 200, 200, 100}));
  EXPECT_EQ(qzResetClock(port), 0);
}

TEST_F(ChannelOperations, TimesAndPulsesGoOnAfterAFailure) {
  const sim::Device& device = sim::addDevice();
  sim::when(0x800020E4).reply([](sim::Request& request) { request.out.setU64(0, 11); });
  sim::when(0x800024CC).reply([](sim::Request& request) { request.out.setU64(8, 22); });
  openDriver();
  const uint32_t port = open(3);
  sim::when().at(device.channel(0)).fail(sim::error::BUSY);

  for (const uint32_t handle : {port, NO_PORT}) {
    uint64_t time = 0;
    EXPECT_EQ(qzGetSyncTime(handle, &time), 0);
    EXPECT_EQ(time, 11U);
  }
  uint64_t time = 0;
  EXPECT_EQ(qzGetChannelTime(port, 3, &time), 0);
  EXPECT_EQ(time, 22U);
  EXPECT_EQ(qzGetChannelTime(port, 4, &time), 112);
  EXPECT_EQ(qzGenerateSyncPulse(port, 3), 120);
  EXPECT_EQ(sim::requests(0x800020E0).size(), 2U);
}

TEST_F(ChannelOperations, VersionTextAndRegionCodeNeedNoPort) {
  sim::addDevice({.hwType = 60}).versionText = "firmware 1.2.3";
  openDriver();
  char text[10];
  // The mask 2 is not below the channel count, and is valid all the same.
  EXPECT_EQ(qzGetChannelVersionInfo(open(3), 2, text, sizeof text), 0);
  EXPECT_STREQ(text, "firmware ");
  EXPECT_EQ(qzGetChannelVersionInfo(NO_PORT, 1, text, 3), 0);
  EXPECT_STREQ(text, "fi");
  EXPECT_EQ(qzGetChannelVersionInfo(NO_PORT, 2, text, 3), 111);
  EXPECT_EQ(qzGetChannelVersionInfo(openByIndex({0}), 2, text, 3), 111);

  EXPECT_EQ(qzSetDeviceRegionCode(60, 0, 3, 4), 0);
  EXPECT_EQ(sim::lastRequest(0x800025AC).in, words({3, 4}));
  EXPECT_EQ(qzSetDeviceRegionCode(60, 0, 0, 4), 101);
  EXPECT_EQ(qzSetDeviceRegionCode(60, 1, 3, 4), 101);
}

}  // namespace
}  // namespace ports
