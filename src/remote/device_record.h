// What the library knows about one remote device, and how a driver is asked for it.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "kqzapi/remote.h"
#include "platform/handle.h"

// Registry drivers speak the first protocol, device-interface drivers the second.
enum class RemoteProtocol : uint8_t { first, second };

struct RemoteDeviceKey {
  uint32_t driverHandle = 0;  // A slot of the driver table.
  uint32_t deviceHandle = 0;  // The driver's own number for the device.

  // NOLINTNEXTLINE(modernize-use-nullptr): it mistakes the 0 in the generated comparison.
  auto operator<=>(const RemoteDeviceKey&) const = default;
};

// How most requests about one device begin: a device entry up to its handle.
struct RemoteDeviceHeader {
  uint8_t bytes0[128]{};
  std::array<uint8_t, 16> connectInfo{};
  uint32_t word144 = 0;
  uint32_t connectValue = 0;
  uint8_t bytes152[52]{};
  uint32_t deviceHandle = 0;
};
static_assert(sizeof(RemoteDeviceHeader) == 208);

struct RemoteInterface {
  std::string name;
  std::array<uint32_t, 3> words;
};

struct s_remote_device_info_dll : RemoteDeviceKey {
  RemoteProtocol protocol = RemoteProtocol::first;
  std::string objectIdentity;
  std::string hostName;
  std::string alias;
  uint32_t connectValue = 0;
  std::array<uint8_t, 16> connectInfo{};
  // Each is 0 when the device has none.
  uint32_t addressValueKind2 = 0;
  uint32_t addressValueKind1 = 0;
  uint32_t ipv4Address = 0;
  uint32_t deviceKind = 0;
  uint32_t serialNumber = 0;
  uint32_t articleNumber = 0;
  uint32_t remoteHwType = 0;
  std::vector<RemoteInterface> interfaces;
  uint32_t flags = 0;

  // First protocol: the local device as which the remote one appears.
  uint32_t localHwType = 0;
  uint32_t localHwIndex = 0;

  // Second protocol.
  std::string localDeviceIdText;  // A part of the instance id of that local device.
  uint64_t capabilities = 0;
  uint64_t versionWord1 = 0;
  uint64_t versionWord2 = 0;
  uint32_t settingsSize = 0;
};

// Asks an open driver about the record's `deviceHandle`. A failure, traced under the name
// `function`, leaves the record as it is.
bool readRemoteDeviceInfo(const char* function, platform::Handle driver, RemoteProtocol protocol,
                          s_remote_device_info_dll& record);

// Writes only what the record holds, over what the entry held. Leaves `remoteHandle` alone.
void convertRemoteDeviceInfo(const s_remote_device_info_dll& record, s_remote_device_entry& entry);
