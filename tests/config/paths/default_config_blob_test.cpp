#include "sim/drivers/remote/network_driver.h"
#include "tests/config/mixed_bench.h"

namespace {

using sim::Bytes;

constexpr uint32_t GET_SIZE = 0x800025F0;
constexpr uint32_t READ = 0x800025E0;
constexpr uint32_t WRITE = 0x800025E4;
constexpr const char* LOCAL = "/device:Local Box/hwindex:0";

class DefaultConfigBlob : public MixedBench {
 protected:
  DefaultConfigBlob() {
    for (const sim::Device* device : {&local, &away, &firstCarrier, &secondCarrier}) {
      device->on(GET_SIZE, 0, 4,
                 [this](sim::Request& request) { request.out.setU32(0, blobSize); });
      device->on(READ, sim::ANY_SIZE, sim::ANY_SIZE, [this](sim::Request& request) {
        request.out.setU32(0, replyLength).setBytes(4, Bytes{1, 2, 3, 4});
      });
      device->on(WRITE, sim::ANY_SIZE, sim::ANY_SIZE);
    }
  }

  // The status, and the size afterwards.
  using Outcome = std::pair<int, uint32_t>;
  static Outcome read(uint32_t size, void* buffer, const std::string& path = LOCAL) {
    const QZstatus status = qzDefaultConfigGPBRead(path.c_str(), &size, buffer);
    return {status, size};
  }
  static Outcome write(uint32_t size, const void* data, const std::string& path = LOCAL) {
    const QZstatus status = qzDefaultConfigGPBWrite(path.c_str(), &size, data);
    return {status, size};
  }

  uint32_t blobSize = 4;
  uint32_t replyLength = 3;
  Bytes buffer = Bytes(8).fill(0xEE);
};

TEST_F(DefaultConfigBlob, ThePathChoosesTheChannelThatIsAsked) {
  const std::string carrier = "/device:kq061-interface/hwindex:0";
  const std::pair<std::string, const sim::Channel*> cases[] = {
      {"/Device:KQ060-Interface/HwIndex:0", &local.channel(0)},
      {"/device:local box/hwindex:0/hwchannel:1", &local.channel(1)},
      {"/device:local box/hwindex:0/colour:red", &local.channel(0)},
      {"/device:simulated device/article:7100/serial:1004", &secondCarrier.channel(0)},
      {carrier + "/device:far box/hwindex:0", &firstCarrier.channel(1)},
      {carrier + "/device:far box/hwindex:0/hwchannel:1", &firstCarrier.channel(2)},
      {"/device:far box/article:7200/serial:503", &secondCarrier.channel(1)},
      {carrier + "/device:far box/hwindex:0/hwchannel:2", nullptr},
      {carrier + "/device:far box/hwindex:1", nullptr},
      {carrier + "/device:far box", nullptr},
      {"/device:kq059-interface/hwindex:0", nullptr},
      {"/device:local box/hwindex:4294967296", nullptr},
      {"/device:local box/hwindex:0/device:" + std::string(4000, 'x') + "/hwindex:0", nullptr},
      {"/device:local box/article:7100", nullptr},
      {"", nullptr},
  };
  const ConfigObject findsTheRemoteChannels;
  for (const auto& [path, channel] : cases) {
    sim::clearRecord();
    EXPECT_EQ(read(0, nullptr, path), channel != nullptr ? Outcome(135, 4) : Outcome(101, 0))
        << path;
    const auto asked = sim::requests(GET_SIZE);
    EXPECT_EQ(asked.empty() ? nullptr : asked.back().object, channel) << path;
  }

  uint32_t size = 0;
  EXPECT_EQ(qzDefaultConfigGPBRead(nullptr, &size, nullptr), 101);
  EXPECT_EQ(qzDefaultConfigGPBRead(LOCAL, nullptr, nullptr), 101);
  EXPECT_EQ(qzDefaultConfigGPBWrite(nullptr, &size, nullptr), 101);
  EXPECT_EQ(qzDefaultConfigGPBWrite(LOCAL, nullptr, nullptr), 101);
}

TEST_F(DefaultConfigBlob, AReadStaysInsideTheCallersBuffer) {
  EXPECT_EQ(read(3, buffer.data()), Outcome(135, 4));
  EXPECT_EQ(read(0xFFFFFFFC, buffer.data()), Outcome(101, 0xFFFFFFFC));
  EXPECT_EQ(buffer, Bytes(8).fill(0xEE));

  EXPECT_EQ(read(6, buffer.data()), Outcome(0, 3));
  EXPECT_EQ(buffer, (Bytes{1, 2, 3, 0, 0, 0, 0xEE, 0xEE}));
  EXPECT_EQ(sim::lastRequest(READ).in, Bytes(10).setU32(0, 6));
  EXPECT_EQ(sim::lastRequest(READ).outSize, 10U);

  replyLength = 0xFFFFFFFF;
  EXPECT_EQ(read(5, buffer.data()), Outcome(0, 5));
  EXPECT_EQ(buffer, (Bytes{1, 2, 3, 4, 0, 0, 0xEE, 0xEE}));

  sim::when(READ).fail(sim::error::BUSY);
  EXPECT_EQ(read(6, buffer.data()), Outcome(120, 6));
  sim::when(GET_SIZE).fail(sim::error::INVALID_FUNCTION);
  EXPECT_EQ(read(6, buffer.data()), Outcome(117, 0));
  EXPECT_EQ(write(2, buffer.data()), Outcome(117, 0));
}

TEST_F(DefaultConfigBlob, AWriteTakesAtMostTheBlobsSizeAndExclusiveAccess) {
  EXPECT_EQ(write(2, nullptr), Outcome(135, 4));
  EXPECT_EQ(write(5, buffer.data()), Outcome(146, 4));
  blobSize = 0xFFFFFFFF;
  EXPECT_EQ(write(0xFFFFFFFC, buffer.data()), Outcome(101, 0xFFFFFFFC));
  EXPECT_TRUE(sim::requests(WRITE).empty());

  EXPECT_EQ(write(2, buffer.data()), Outcome(0, 2));
  const sim::RecordedRequest request = sim::lastRequest(WRITE);
  EXPECT_EQ(request.in, (Bytes{2, 0, 0, 0, 0xEE, 0xEE}));
  EXPECT_EQ(request.outSize, 6U);
  EXPECT_TRUE(request.path.ends_with(".exclusive")) << request.path;
}

TEST_F(DefaultConfigBlob, OnlyAnOpenThatIsNotReadyIsRepeated) {
  const auto writeWhen = [&](const sim::Handler& afterSize) {
    local.channel(0).refuseOpens(sim::error::NONE);
    sim::clearScript();
    sim::clearRecord();
    sim::when(GET_SIZE).rewrite(afterSize);
    return write(4, buffer.data()).first;
  };
  using Sleeps = std::vector<uint64_t>;

  EXPECT_EQ(writeWhen([&](auto&) { local.channel(0).refuseOpens(sim::error::BUSY); }), 120);
  EXPECT_EQ(sim::callsOf("Sleep"), Sleeps(25, 25));
  EXPECT_EQ(writeWhen([](auto&) { sim::failOpen(1, sim::error::BUSY); }), 0);
  EXPECT_EQ(sim::callsOf("Sleep"), Sleeps{25});
  EXPECT_EQ(writeWhen([](auto&) { sim::failOpen(1, sim::error::FILE_NOT_FOUND); }), 129);
  EXPECT_EQ(writeWhen([](auto&) { sim::failStep(2, sim::error::BUSY); }), 120);
  EXPECT_EQ(sim::requests(WRITE).size(), 1U);
}

TEST_F(DefaultConfigBlob, ADeviceOnTheNetworkIsReachedThroughItsNetworkDriver) {
  sim::RemoteDevice& device = sim::addNetworkDriver().addRemoteDevice(12);
  device.info.setU32(1264, 8);
  const std::string path = "/device:KQ070-Interface/article:7200/serial:2012";
  s_remote_device_entry* found = nullptr;
  uint32_t count = 0;
  openDriver();
  ASSERT_EQ(qzGetRemoteDeviceInfo(&found, &count, 0), 0);
  qzReleaseRemoteDeviceInfo(&found);

  const Bytes settings = {7, 8, 9};
  EXPECT_EQ(write(3, settings.data(), path), Outcome(0, 3));
  EXPECT_EQ(device.settings, settings);
  EXPECT_EQ(read(8, buffer.data(), path), Outcome(0, 3));
  EXPECT_EQ(buffer, Bytes(8).setBytes(0, settings));
}

}  // namespace
