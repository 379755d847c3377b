// A bench with every kind of channel, and a configuration object to read it with.
#pragma once

#include <span>

#include "sim/ethernet/network_device.h"
#include "tests/support/fixture.h"

// | index | 0-1   | 2    | 3-5         | 6-7          | 8-11     | 12-14    | 15       | 16       |
// | on    | local | away | firstCarrier| secondCarrier| ethernet | remote 62| remote 62| remote 63|
// Channels 12, 13, 15 and 16 are carried by 4, 5, 6 and 7; channel 14 has no carrier.
class MixedBench : public support::LibraryTest {
 protected:
  MixedBench();

  sim::Device& local = sim::addDevice({.model = "Local Box", .hwType = 60});
  sim::Device& away = sim::addDevice({.hwType = 59, .channels = 1});
  sim::Device& firstCarrier = sim::addDevice({.hwType = 61, .channels = 3});
  sim::Device& secondCarrier = sim::addDevice({.hwType = 61});
  sim::NetworkDevice& ethernet = sim::addNetworkDevice(
      {.networks = {
           {"Net2", {{"SwitchC", {"VirtualC1", "VirtualC2"}, {"PortC1"}}}},
           {"Net1",
            {{"SwitchA", {"VirtualA"}, {"PortA1", "PortA2"}}, {"SwitchB", {}, {"PortB1"}}}}}});

  // What the carriers answer: a count, then 724 bytes for each channel from offset 8.
  sim::Bytes firstRemotes = sim::Bytes(46344);
  sim::Bytes secondRemotes = sim::Bytes(46344);
};

class ConfigObject {
 public:
  ConfigObject() { EXPECT_EQ(qzCreateDriverConfig(0x8001, &access), 0); }
  ConfigObject(const ConfigObject&) = delete;
  ConfigObject& operator=(const ConfigObject&) = delete;
  ~ConfigObject() { EXPECT_EQ(qzDestroyDriverConfig(access.handle), 0); }

  s_qz_drv_config_access access{};

  template <typename Record>
  std::span<const Record> list(QZdrvConfigGetter getter) const {
    s_qz_drv_config_list records{};
    EXPECT_EQ(getter(access.handle, &records), 0);
    return {static_cast<const Record*>(records.first), records.count};
  }
  auto devices() const { return list<s_qz_device_drv_config_v1>(access.getDeviceConfig); }
  auto channels() const { return list<s_qz_channel_drv_config_v1>(access.getChannelConfig); }
};
