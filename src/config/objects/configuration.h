// The configuration object, in layers: devices and channels, then networks, then the library.
#pragma once

#include "config/objects/configuration_base.h"
#include "config/objects/record_array.h"

// One object plays both the device list and the channel list. The two live together because their
// records refer to each other by index and are linked in one go.
class KDriverConfigurationT1 : public KDriverConfigurationBase,
                               public RecordArray<IDeviceConfigHook>,
                               public RecordArray<IChannelConfigHook> {
 public:
  // The overrides below are private, so the lists are used through the interfaces that these
  // accessors return.
  IDeviceConfigHook& devices() { return *this; }
  IChannelConfigHook& channels() { return *this; }

 private:
  using Devices = RecordArray<IDeviceConfigHook>;
  using Channels = RecordArray<IChannelConfigHook>;

  const Devices::Record& add(const DeviceWrapper& wrapper, Visibility visibility) override;
  const Devices::Record* findByPath(const char* path) const override;
  const Devices::Record* find(uint32_t hwType, uint32_t hwIndex) const override;
  // Answers QZ_DRV_CONFIG_NO_INDEX when the device is not in the list.
  uint32_t indexOf(uint32_t hwType, uint32_t hwIndex) const override;
  // Belongs to the device interface but links channels as well. To be called again after records
  // have been added.
  void link() override;

  const Channels::Record& add(const ChannelWrapper& wrapper, const TsClockUuid& clockId,
                              Visibility visibility) override;
  const Channels::Record* find(uint32_t hwType, uint32_t hwIndex,
                               uint32_t hwChannel) const override;

  void linkChannelsToDevices();
  void linkChannelsToCarriers();
  // Depends on the channel lists that linkChannelsToDevices sets up.
  void linkDevicesToCarriers();

  // Indexed by the channel's position; only visible channels have an entry.
  ClockMap channelClocks_;
};

// Adds networks, switches and their two kinds of ports on top of the devices and channels, each
// kind in an array of its own.
class KDriverConfigurationT2
    : public KDriverConfigurationT1,
      public PlainArray<INetworkConfigHook, NetworkWrapper>,
      public PlainArray<ISwitchConfigHook, SwitchWrapper>,
      public SegmentPortArray<s_qz_virtual_port_drv_config_v1, VirtualPortWrapper>,
      public SegmentPortArray<s_qz_measurement_point_drv_config_v1, MeasurementPointWrapper> {
 public:
  INetworkConfigHook& networks() { return *this; }
  ISwitchConfigHook& switches() { return *this; }
  IVirtualportConfigHook& virtualPorts() { return *this; }
  IMeasurementpointConfigHook& measurementPoints() { return *this; }

 private:
  using Networks = PlainArray<INetworkConfigHook, NetworkWrapper>;
  using Switches = PlainArray<ISwitchConfigHook, SwitchWrapper>;

  // The three link methods search by key and need the switches and ports to be in key order
  // already.
  void linkSwitches() override;
  void linkVirtualports() override;
  void linkMeasurementpoints() override;
};

// Holds a single record where the other layers hold arrays, so a second set replaces the first.
class DllRecord : public IDllConfigHook {
 public:
  const Record& set(const DllWrapper& wrapper) final {
    // The reference answered is to the stored record, and a later set changes what it shows.
    return record_ = publicRecordOf(wrapper.record);
  }
  void get(Record& record) const final { record = record_; }

 private:
  // Empty until set is called, so get answers zeros before that.
  Record record_{};
};

// The object of QZ_DRV_CONFIG_VERSION_1.
class KDriverConfigurationPublicT1 final : public KDriverConfigurationT2, public DllRecord {
 public:
  IDllConfigHook& dll() { return *this; }
};
