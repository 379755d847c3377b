// What the builders fill in, and from which each version of the public records is derived.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "config/reported_values.h"
#include "kqzapi/config_object.h"

// Devices and channels are digested byte by byte, so their records have no padding. Whoever adds a
// pointer to one must also clear it in `withoutPointers`.

struct s_qz_device_drv_config_int_v7 {
  const char* name;
  const char* path;
  uint64_t reserved16;
  uint32_t hwType;
  uint32_t hwIndex;
  uint32_t serialNumber;
  uint32_t articleNumber;
  uint64_t version0;
  uint64_t version1;
  uint64_t cardVersion256;
  uint64_t version2;
  uint64_t cardVersion280;
  uint64_t version3;
  uint32_t cardVersionWord;
  uint32_t cardRates;
  uint64_t cardVersion268;
  uint64_t cardVersion272;
  int32_t cardWord276;
  uint32_t cardWord260;
  int32_t channelWord132;
  uint32_t cardWord284;
  int32_t cardByte288;
  uint32_t isRemote;
  uint32_t cardWord324;
  uint32_t cardWord296;
  uint32_t cardByte295;
  int32_t cardByte289;
  int32_t cardByte290;
  int32_t cardByte291;
  uint32_t cardWord300;
  uint32_t cardWord308;
  uint32_t cardWord316;
  uint32_t cardWord328;
  const char* instanceId;
  uint64_t version4;
  uint64_t cardWord336;
  uint32_t cardWord340;
  std::array<uint8_t, 52> reserved204;
};
static_assert(sizeof(s_qz_device_drv_config_int_v7) == 256 &&
              std::has_unique_object_representations_v<s_qz_device_drv_config_int_v7>);

struct s_qz_channel_drv_config_int_v3 {
  uint32_t hwChannel;
  uint32_t carrierIndex;
  const char* path;
  uint32_t deviceIndex;
  uint32_t infoVersion;
  uint32_t stateFlag;
  uint32_t reserved28;
  uint64_t capabilities;
  uint64_t reserved40;
  uint64_t busCapabilities;
  uint64_t busCapabilities2;
  uint64_t connectedBusType;
  uint32_t modeCode;
  BusParams busParams;
  uint32_t reserved172;
  const char* transceiverName;
  uint32_t transceiverType;
  uint32_t transceiverStatus;
  uint32_t channelWord120;
  uint32_t reserved196;
  uint64_t transceiverVersion;
  TransceiverWords transceiverWords;
  std::array<uint8_t, 16> reserved248;
};
static_assert(sizeof(s_qz_channel_drv_config_int_v3) == 264 &&
              std::has_unique_object_representations_v<s_qz_channel_drv_config_int_v3>);

struct s_qz_network_drv_config_int_v10 {
  const char* name;
  uint32_t configError;
  const char* errorText;
  uint32_t word24;
};

struct s_qz_switch_drv_config_int_v9 {
  const char* name;
  uint32_t segmentIndex;
  uint32_t networkIndex;
  const s_qz_device_drv_config_v1* device;
  uint32_t segmentWord;
};

struct s_qz_virtual_port_drv_config_int_v4 {
  const char* name;
  uint32_t networkIndex;
  uint32_t segmentIndex;
};

struct s_qz_measurement_point_drv_config_int_v5 {
  const char* name;
  uint32_t networkIndex;
  uint32_t segmentIndex;
  const s_qz_channel_drv_config_v1* channel;
};

struct s_qz_dll_drv_config_int_v1 {
  uint64_t version;
  uint32_t linkTime;
};

// A wrapper is the chain of a record's versions. Its `record` is the newest, and starts as zeros.
template <typename Record>
struct KNativeWrapperBase {
  Record record{};
};

template <typename Record, typename Previous>
struct KNativeWrapperDerived : Previous {
  Record record{};
};

template <typename Internal, typename Public>
using WrapperOf = KNativeWrapperDerived<Internal, KNativeWrapperBase<Public>>;

using DeviceWrapper = WrapperOf<s_qz_device_drv_config_int_v7, s_qz_device_drv_config_v1>;
using ChannelWrapper = WrapperOf<s_qz_channel_drv_config_int_v3, s_qz_channel_drv_config_v1>;
using NetworkWrapper = WrapperOf<s_qz_network_drv_config_int_v10, s_qz_network_drv_config_v1>;
using SwitchWrapper = WrapperOf<s_qz_switch_drv_config_int_v9, s_qz_switch_drv_config_v1>;
using VirtualPortWrapper =
    WrapperOf<s_qz_virtual_port_drv_config_int_v4, s_qz_virtual_port_drv_config_v1>;
using MeasurementPointWrapper =
    WrapperOf<s_qz_measurement_point_drv_config_int_v5, s_qz_measurement_point_drv_config_v1>;
using DllWrapper = WrapperOf<s_qz_dll_drv_config_int_v1, s_qz_dll_drv_config_v1>;

// The lists of the public record are left empty.
s_qz_device_drv_config_v1 publicRecordOf(const s_qz_device_drv_config_int_v7& device);
s_qz_channel_drv_config_v1 publicRecordOf(const s_qz_channel_drv_config_int_v3& channel);
s_qz_network_drv_config_v1 publicRecordOf(const s_qz_network_drv_config_int_v10& network);
s_qz_switch_drv_config_v1 publicRecordOf(const s_qz_switch_drv_config_int_v9& segment);
s_qz_virtual_port_drv_config_v1 publicRecordOf(const s_qz_virtual_port_drv_config_int_v4& port);
s_qz_measurement_point_drv_config_v1 publicRecordOf(
    const s_qz_measurement_point_drv_config_int_v5& port);
s_qz_dll_drv_config_v1 publicRecordOf(const s_qz_dll_drv_config_int_v1& dll);

// What is digested: addresses differ from one object to the next, even for the same hardware.
s_qz_device_drv_config_int_v7 withoutPointers(s_qz_device_drv_config_int_v7 device);
s_qz_channel_drv_config_int_v3 withoutPointers(s_qz_channel_drv_config_int_v3 channel);
