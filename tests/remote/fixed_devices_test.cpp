/*
 * Checks the fixed devices of simulated network drivers: which cards the library opens to look for
 * them, and how their channels show up among the local ones. Each test enters drivers and devices
 * in the simulation before openDriver(), then changes them and reads the recorded opens, the trace
 * or the driver configuration. Reading the configuration is itself what makes the library notice a
 * change.
 */
#include "tests/remote/remote_fixture.h"

namespace {

using FixedDevices = RemoteTest;

// Such as "71.0 71.1", by channel index.
std::string localChannels() {
  const auto config = std::make_unique<s_qz_classic_drv_config>();
  EXPECT_EQ(qzGetDriverConfig(config.get()), 0);
  std::string text;
  for (const auto& channel : std::span(config->channel, config->channelCount)) {
    text += (text.empty() ? "" : " ") + std::to_string(channel.hwType) + "." +
            std::to_string(channel.hwChannel);
  }
  return text;
}

TEST_F(FixedDevices, EveryCardButTheLastIsProbedAtEachDiscovery) {
  sim::NetworkDriver& driver = sim::addNetworkDriver({sim::RemoteProtocol::first, 70, 3});
  sim::addNetworkDriver(REGISTRY_DRIVER);  // One card, so no fixed device.
  sim::Device& device = driver.addFixedDevice(1, {.hwType = 71});
  openDriver();

  std::vector<std::string> probed;
  for (const sim::RecordedOpen& open : sim::opens()) {
    if (open.path.find("NonPn") != std::string::npos) probed.push_back(open.path);
  }
  // The first driver has three cards, so cards 0 and 1 are opened and card 2 is not; the one-card
  // driver adds no path.
  EXPECT_EQ(probed, (std::vector<std::string>{R"(\\.\simneta0NonPnp)", R"(\\.\simneta1NonPnp)"}));
  EXPECT_EQ(localChannels(), "71.0 71.1");

  device.unplug();
  sim::registry::setDword(sim::registry::libraryKey("Drivers\\simneta"), "ChannelLimit0", 2);
  driver.addFixedDevice(0, {.hwType = 72, .channels = 3});
  // An unplugged device keeps its two channels as 0.0, so the indexes of the channels behind them
  // stay the same. Of the three new channels on card 0, the limit of 2 lets two in.
  EXPECT_EQ(localChannels(), "0.0 0.0 72.0 72.1");
  device.replug();
  EXPECT_EQ(localChannels(), "71.0 71.1 72.0 72.1");
}

// Only the channels of device interfaces report a name that is cut; those of fixed devices are
// cut in silence.
TEST_F(FixedDevices, OnlyADeviceInterfaceReportsANameThatIsTooLong) {
  sim::registry::setOption("DebugFlags", 1U << 5);  // INIT
  constexpr std::string_view CUT =
      "ERROR: canio_update_channel_list_with_interfaces: CANIO_CHANNEL_NAME was truncated!\n";
  const auto withLongName = [](const sim::Device& device, char letter) {
    sim::when(0x800020D0).at(device).rewrite([letter](sim::Request& request) {
      request.out.setText(36, std::string(512, letter));
    });
  };
  sim::NetworkDriver& driver = sim::addNetworkDriver({sim::RemoteProtocol::first, 70, 2});
  withLongName(driver.addFixedDevice(0, {.channels = 1}), 'x');
  openDriver();
  EXPECT_FALSE(sim::wasTraced(CUT));

  // Once, when the channel's name is added: later refreshes find it.
  withLongName(sim::addDevice({.channels = 1}), 'y');
  sim::clearRecord();
  localChannels();
  EXPECT_TRUE(sim::wasTraced(CUT));
  sim::clearRecord();
  localChannels();
  EXPECT_FALSE(sim::wasTraced(CUT));
}

}  // namespace
