// The configuration object, in layers: devices and channels, then networks, then the library.
#pragma once

#include "config/objects/configuration_base.h"
#include "config/objects/record_array.h"

class KDriverConfigurationT1 : public KDriverConfigurationBase,
                               public RecordArray<IDeviceConfigHook>,
                               public RecordArray<IChannelConfigHook> {
 public:
  IDeviceConfigHook& devices() { return *this; }
  IChannelConfigHook& channels() { return *this; }

 private:
  using Devices = RecordArray<IDeviceConfigHook>;
  using Channels = RecordArray<IChannelConfigHook>;

  const Devices::Record& add(const DeviceWrapper& wrapper, Visibility visibility) override;
  const Devices::Record* findByPath(const char* path) const override;
  const Devices::Record* find(uint32_t hwType, uint32_t hwIndex) const override;
  uint32_t indexOf(uint32_t hwType, uint32_t hwIndex) const override;
  void link() override;

  const Channels::Record& add(const ChannelWrapper& wrapper, const TsClockUuid& clockId,
                              Visibility visibility) override;
  const Channels::Record* find(uint32_t hwType, uint32_t hwIndex,
                               uint32_t hwChannel) const override;

  void linkChannelsToDevices();
  void linkChannelsToCarriers();
  void linkDevicesToCarriers();

  ClockMap channelClocks_;
};

class KDriverConfigurationT2
    : public KDriverConfigurationT1,
      public RecordArray<INetworkConfigHook>,
      public RecordArray<ISwitchConfigHook>,
      public SegmentPortArray<s_qz_virtual_port_drv_config_v1, VirtualPortWrapper>,
      public SegmentPortArray<s_qz_measurement_point_drv_config_v1, MeasurementPointWrapper> {
 public:
  INetworkConfigHook& networks() { return *this; }
  ISwitchConfigHook& switches() { return *this; }
  IVirtualportConfigHook& virtualPorts() { return *this; }
  IMeasurementpointConfigHook& measurementPoints() { return *this; }

 private:
  using Networks = RecordArray<INetworkConfigHook>;
  using Switches = RecordArray<ISwitchConfigHook>;

  const Networks::Record& add(const NetworkWrapper& wrapper) override;
  void linkSwitches() override;

  const Switches::Record& add(const SwitchWrapper& wrapper) override;
  void linkVirtualports() override;
  void linkMeasurementpoints() override;
};

// The object of QZ_DRV_CONFIG_VERSION_1.
class KDriverConfigurationPublicT1 final : public KDriverConfigurationT2, public IDllConfigHook {
 public:
  IDllConfigHook& dll() { return *this; }

 private:
  const s_qz_dll_drv_config_v1& set(const DllWrapper& wrapper) override;
  void get(s_qz_dll_drv_config_v1& record) const override { record = dll_; }

  s_qz_dll_drv_config_v1 dll_{};
};
