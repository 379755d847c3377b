// How the builders and the getters reach each kind of record in a configuration object.
#pragma once

#include <span>
#include <string_view>

#include "config/objects/internal_records.h"

// Hidden records stand behind all visible ones, and only links lead to them.
enum class Visibility { visible, hidden };

// The address of a record holds until the next of its kind is added. So links come last.
template <typename PublicRecord>
class IListConfigHook {
 public:
  using Record = PublicRecord;

  // With the hidden records.
  virtual uint32_t count() const = 0;
  // Without them.
  virtual std::span<const Record> get() const = 0;

 protected:
  ~IListConfigHook() = default;
};

class IDeviceConfigHook : public IListConfigHook<s_qz_device_drv_config_v1> {
 public:
  virtual const Record& add(const DeviceWrapper& wrapper, Visibility visibility) = 0;
  // The path is resolved against the channel lists as they are now, under the API lock.
  virtual const Record* findByPath(const char* path) const = 0;
  virtual const Record* find(uint32_t hwType, uint32_t hwIndex) const = 0;
  // QZ_DRV_CONFIG_NO_INDEX when there is no such device.
  virtual uint32_t indexOf(uint32_t hwType, uint32_t hwIndex) const = 0;
  // Links devices and channels, all of them anew.
  virtual void link() = 0;
};

class IChannelConfigHook : public IListConfigHook<s_qz_channel_drv_config_v1> {
 public:
  virtual const Record& add(const ChannelWrapper& wrapper, const TsClockUuid& clockId,
                            Visibility visibility) = 0;
  virtual const Record* find(uint32_t hwType, uint32_t hwIndex, uint32_t hwChannel) const = 0;
};

class INetworkConfigHook : public IListConfigHook<s_qz_network_drv_config_v1> {
 public:
  virtual const Record& add(const NetworkWrapper& wrapper) = 0;
  virtual void linkSwitches() = 0;
};

class ISwitchConfigHook : public IListConfigHook<s_qz_switch_drv_config_v1> {
 public:
  virtual const Record& add(const SwitchWrapper& wrapper) = 0;
  virtual void linkVirtualports() = 0;
  virtual void linkMeasurementpoints() = 0;
};

template <typename Record, typename Wrapper>
class ISegmentPortConfigHook : public IListConfigHook<Record> {
 public:
  virtual const Record& add(const Wrapper& wrapper, const TsClockUuid& clockId) = 0;
  virtual const Record* find(uint32_t networkIndex, uint32_t segmentIndex,
                             std::string_view name) const = 0;
};

using IVirtualportConfigHook =
    ISegmentPortConfigHook<s_qz_virtual_port_drv_config_v1, VirtualPortWrapper>;
using IMeasurementpointConfigHook =
    ISegmentPortConfigHook<s_qz_measurement_point_drv_config_v1, MeasurementPointWrapper>;

class IDllConfigHook {
 public:
  using Record = s_qz_dll_drv_config_v1;

  virtual const Record& set(const DllWrapper& wrapper) = 0;
  virtual void get(Record& record) const = 0;

 protected:
  ~IDllConfigHook() = default;
};
