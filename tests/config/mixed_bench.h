// A bench with every kind of channel, and a configuration object to read it with.
#pragma once

#include <span>

#include "sim/drivers/ethernet/network_device.h"
#include "sim/drivers/remote/carrier.h"
#include "tests/support/fixture.h"

// By channel index: 0-1 `local`, 2 `away` (unplugged), 3-5 `firstCarrier`, 6-7 `secondCarrier`,
// 8-11 `ethernet`. Then the remote channels: 12-14 `wide`, on 4, 5 and no carrier; 15 `twin`, which
// has the type and index of `wide`, on 6; 16 `last`, on 7.
class MixedBench : public support::LibraryTest {
 protected:
  MixedBench();

  static sim::DevicePlan farBox(uint32_t hwType, uint32_t channels, uint32_t serialNumber);

  sim::Device& local = sim::addDevice({.model = "Local Box", .hwType = 60});
  sim::Device& away = sim::addDevice({.hwType = 59, .channels = 1});
  sim::Device& firstCarrier = sim::addDevice({.hwType = 61, .channels = 3});
  sim::Device& secondCarrier = sim::addDevice({.hwType = 61});
  sim::NetworkDevice& ethernet = sim::addNetworkDevice(
      {.networks = {
           {"Net2", {{"SwitchC", {"VirtualC1", "VirtualC2"}, {"PortC1"}}}},
           {"Net1",
            {{"SwitchA", {"VirtualA"}, {"PortA1", "PortA2"}}, {"SwitchB", {}, {"PortB1"}}}}}});

  sim::Carrier& link = sim::addCarrier(firstCarrier.channel(0));
  sim::Carrier& direct = sim::addCarrier(secondCarrier.channel(0), sim::CarrierKind::direct);
  sim::Device& wide = link.attach(farBox(62, 3, 501));
  sim::Device& twin = direct.attach(farBox(62, 1, 502));
  sim::Device& last = direct.attach(farBox(63, 1, 503));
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
