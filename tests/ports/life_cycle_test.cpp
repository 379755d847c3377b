// Opening and closing ports.
#include "tests/ports/port_fixture.h"

namespace ports {
namespace {

using LifeCycle = PortTest;

TEST_F(LifeCycle, OpeningTellsEachDeviceWhatItNeeds) {
  const sim::Device& device = sim::addDevice({.channels = 3});
  device.channel(1).holdInstance("init");
  openDriver();
  sim::clearRecord();

  uint32_t port = NO_PORT;
  uint64_t permissions = 0b110;
  ASSERT_EQ(qzOpenPort(&port, std::string(70, 'n').c_str(), 0b111, &permissions, 5000, 3, CAN), 0);
  EXPECT_EQ(permissions, 0b100U);

  const auto first = sim::requests(device.channel(0));
  EXPECT_EQ(sim::codesOf(first),
            (Codes{0x80002548, 0x80002090, 0x8000201C, 0x80002018, 0x80002020, 0x80002018,
                   0x80002190, 0x800020F0, 0x80002134, 0x80002134, 0x80002060, 0x80002094}));
  EXPECT_EQ(first.at(0).in, words({1, CAN, 0, 0}));
  EXPECT_EQ(first.at(5).in, words({0x80000000, 0x80000000}));
  EXPECT_EQ(first.at(7).in, words({5000}));
  EXPECT_EQ(sim::lastRequest(0x80002090).in, words({2}));
  EXPECT_EQ(sim::lastRequest(0x80002144).in.slice(8, 40), words({3}).resize(40));
  EXPECT_EQ(sim::lastRequest(0x80002094).in, Bytes(65).setText(0, std::string(64, 'n')));
}

TEST_F(LifeCycle, ARefusedOpenLeavesNothingBehind) {
  const struct {
    uint64_t mask;
    uint64_t permissions;
    uint32_t version;
    uint32_t bus;
    int status;
  } cases[] = {{1, 2, 3, CAN, 101},     {4, 0, 3, CAN, 111},     {0, 0, 3, CAN, 101},
               {1, 0, 2, CAN, 117},     {3, 0, 4, CAN, 117},     {1, 0, 3, 3, 101},
               {1, 0, 3, 8, 101},       {1, 0, 3, 4, 117},       {1, 0, 4, 0x4000, 117},
               {1, 0, 4, 0x10000, 117}, {1, 0, 4, 0x20000, 202}, {1, 0, 3, 0x10000001, 101},
               {1, 0, 4, 0x10, 112},    {1, 0, 4, 0x1000, 112}};
  const sim::Device& device = sim::addDevice();
  device.channel(0).info.setBits(140, 1 << 6);   // Network-based.
  device.channel(1).info.clearBits(52, 1 << 9);  // No version 4.
  openDriver();
  for (auto [mask, permissions, version, bus, status] : cases) {
    uint32_t port = 7;
    EXPECT_EQ(qzOpenPort(&port, "test", mask, &permissions, 0, version, bus), status) << bus;
    EXPECT_EQ(port, NO_PORT);
    EXPECT_EQ(sim::countHandles(sim::HandleKind::device), 0U);
  }

  const std::pair<uint32_t, int> failures[] = {{0x80002548, 204}, {0x80002090, 101},
                                               {0x80002018, 255}, {0x80002190, 101},
                                               {0x800020F0, 101}, {0x80002060, 117}};
  for (const auto& [code, status] : failures) {
    sim::when(code).nth(1).fail(sim::error::BUSY);
    uint32_t port = 7;
    uint64_t permissions = 0;
    EXPECT_EQ(qzOpenPort(&port, "test", 3, &permissions, 0, 3, CAN), status) << std::hex << code;
  }
  EXPECT_EQ(open(1), 0U);
}

TEST_F(LifeCycle, TheQueueFitsTheBusAndTheDevices) {
  for (const sim::Device* device : {&sim::addDevice(), &sim::addDevice()}) {
    for (sim::Channel* channel : device->channels()) channel->info.setU32(136, 7);
  }
  openDriver();
  const struct {
    uint64_t mask;
    uint32_t version;
    uint32_t bus;
    uint32_t size;
    uint32_t sizeSent;
    uint32_t mode;
  } cases[] = {{0b0011, 3, CAN, 0x7FFFFFFF, 32768, 4},
               {0b0110, 3, CAN, 0x80000000, 1024, 1},
               {1, 4, CAN, 1 << 30, 0x80000, 4},
               {1, 4, 0x2000, 1, 8192, 4},
               {1, 4, 0x40, 1 << 30, 32768, 4}};
  for (const auto& [mask, version, bus, size, sizeSent, mode] : cases) {
    uint32_t port = NO_PORT;
    uint64_t permissions = 0;
    ASSERT_EQ(qzOpenPort(&port, "test", mask, &permissions, size, version, bus), 0);
    EXPECT_EQ(sim::lastRequest(version == 3 ? 0x800020F0 : 0x80002110).in, words({sizeSent}));
    EXPECT_EQ(sim::lastRequest(0x80002190).in, words({mode, 0}));
    qzClosePort(port);
  }
}

TEST_F(LifeCycle, OlderDriversArePairedAndATakenNameGetsANumber) {
  const sim::Device& device = sim::addDevice();
  for (const uint32_t code : {0x80002548, 0x80002190, 0x80002144})
    sim::when(code).fail(sim::error::INVALID_FUNCTION);
  sim::when(0x80002094).at(device.channel(1)).fail(183);
  openDriver();

  uint32_t port = NO_PORT;
  uint64_t permissions = 0;
  ASSERT_EQ(qzOpenPort(&port, std::string(60, 'n').c_str(), 3, &permissions, 0, 3, CAN), 0);
  EXPECT_EQ(sim::requests(device.channel(1), 0x80002138).size(), 1U);
  const auto names = sim::requests(device.channel(0), 0x80002094);
  ASSERT_EQ(names.size(), 100U);
  const std::string stem(54, 'n');  // With a number, the name still fits into 57 characters.
  EXPECT_EQ(names[1].in.text(0), stem + ".1");
  EXPECT_EQ(names[99].in.text(0), stem + ".99");
}

TEST_F(LifeCycle, APortIsBuiltChannelByChannel) {
  sim::addDevice({.channels = 20});
  for (int device = 0; device < 3; ++device) sim::addDevice({.channels = 20});
  openDriver();
  uint32_t port = NO_PORT;
  uint32_t granted = 0;
  ASSERT_EQ(qzCreatePort(&port, "test", 0, 4, CAN), 0);
  EXPECT_EQ(qzAddChannelToPort(port, 79, 1, &granted, CAN), 0);
  EXPECT_EQ(granted, 1U);
  EXPECT_EQ(qzAddChannelToPort(port, 79, 1, &granted, CAN), 111);
  EXPECT_EQ(qzAddChannelToPort(port, 80, 1, &granted, CAN), 111);
  EXPECT_EQ(qzAddChannelToPort(port, 0, 1, &granted, 2), 101);
  EXPECT_EQ(qzAddChannelToPort(port, 0, 1, &granted, 0x20000001), 101);
  for (uint32_t channel = 0; channel < 63; ++channel)
    ASSERT_EQ(qzAddChannelToPort(port, channel, 0, &granted, CAN), 0);
  EXPECT_EQ(qzAddChannelToPort(port, 70, 0, &granted, CAN), 14);
  EXPECT_EQ(qzCanRequestChipState(port, 79), 118);

  ASSERT_EQ(qzFinalizePort(port), 0);
  EXPECT_EQ(qzFinalizePort(port), 112);
  EXPECT_EQ(qzCanRequestChipState(port, QZ_ALL_CHANNELS), 0);
  EXPECT_EQ(sim::requests(0x80002038).size(), 64U);
  EXPECT_EQ(qzAddChannelToPort(port, 70, 0, &granted, CAN), 112);
  EXPECT_EQ(qzCanRequestChipState(port, 79), 118);
}

TEST_F(LifeCycle, TheLowestOf256HandlesIsGivenOut) {
  load();
  uint32_t port = NO_PORT;
  for (int count = 0; count < 256; ++count) ASSERT_EQ(qzCreatePort(&port, "test", 0, 3, CAN), 0);
  EXPECT_EQ(qzCreatePort(&port, "test", 0, 3, CAN), 255);
  EXPECT_EQ(qzClosePort(3), 0);
  EXPECT_EQ(qzClosePort(3), 118);
  EXPECT_EQ(qzCreatePort(&port, "test", 0, 3, CAN), 0);
  EXPECT_EQ(port, 3U);
}

TEST_F(LifeCycle, NeitherClosingTheDriverNorUnloadingClosesAPort) {
  sim::addDevice();
  openDriver();
  const uint32_t port = open(3);
  EXPECT_EQ(qzCloseDriver(), 0);
  EXPECT_EQ(qzActivateChannel(port, 3, CAN, 0), 0);

  sim::clearRecord();
  unload();
  EXPECT_TRUE(sim::requests().empty());
  EXPECT_EQ(sim::countHandles(sim::HandleKind::device), 2U);
  allowOpenHandles();
  load();
}

TEST_F(LifeCycle, AStatusPortRegistersProvidersButHasNoQueue) {
  load();
  uint32_t port = 7;
  EXPECT_EQ(qzCreatePort(&port, "test", 0, 4, 0x20000), 129);
  const sim::DeviceObject& refusing = sim::addStatusPort(sim::addDevice());
  const sim::DeviceObject& accepting = sim::addStatusPort(sim::addDevice());
  sim::when(0x80002170).at(refusing).fail(sim::error::BUSY);
  ASSERT_EQ(qzCreatePort(&port, "test", 0, 4, 0x20000), 0);
  EXPECT_EQ(port, 0U);

  const std::string longest(255, 'p');
  EXPECT_EQ(qzAddStatusProviderToPort(port, 1, longest.c_str(), 9), 0);
  EXPECT_EQ(sim::requests(accepting, 0x80002170).at(0).in,
            Bytes(272).setU32(0, 1).setU32(4, 9).setText(16, longest));
  EXPECT_EQ(qzAddStatusProviderToPort(port, 1, (longest + 'p').c_str(), 9), 101);
  EXPECT_EQ(qzAddStatusProviderToPort(port, 1, "p", 0), 101);
  EXPECT_EQ(qzAddStatusProviderToPort(port, 2, "p", 9), 117);

  sim::when(0x800023D4).nth(1).fail(sim::error::BUSY);
  EXPECT_EQ(qzFinalizePort(port), 14);
  EXPECT_EQ(qzFinalizePort(port), 0);
  EXPECT_EQ(qzAddStatusProviderToPort(port, 2, nullptr, 9), 112);
  s_qz_status_event event;
  EXPECT_EQ(qzStatusReceive(port, &event), 155);
  EXPECT_EQ(qzResetClock(port), 117);
}

}  // namespace
}  // namespace ports
