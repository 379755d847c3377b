// What network drivers of both protocols say about the devices that they find.

#include <span>

#include "fuzz/harness.h"
#include "sim/drivers/remote/network_driver.h"
#include "sim/machine/adapters.h"

namespace fuzz {
namespace {

// Keeps an input fast when a spoilt reply claims many devices; the checks on entries still cover
// the whole list.
constexpr size_t MAX_DEVICES_USED = 4;

void check(const s_remote_device_entry& entry) {
  requireTerminated(entry.hostName);
  requireTerminated(entry.alias);
  require(entry.interfaceCount <= QZ_REMOTE_MAX_INTERFACES, "the interfaces fit their array");
}

void useDevice(uint32_t handle) {
  SOUND(qzAddRemoteDevice(handle, 0, 0));
  int32_t hwType = 0;
  int32_t hwIndex = 0;
  uint32_t word = 0;
  qzGetRemoteHwInfo(handle, &hwType, &hwIndex, &word);
  qzRemoteGetApplConfigAutoAdjustment(static_cast<uint32_t>(hwType), static_cast<uint32_t>(hwIndex),
                                      &word);
  uint64_t first = 0;
  uint64_t second = 0;
  SOUND(qzGetRemoteDeviceCapabilities(handle, &first));
  SOUND(qzGetRemoteDeviceVersions(handle, &first, &second));

  // Starts as an empty text, because the check and the read below use it whether or not the
  // identity was obtained.
  char path[80] = "";
  SOUND(qzGetRemoteObjectIdentity(handle, path, sizeof path));
  requireTerminated(path);
  uint8_t settings[16];
  uint32_t size = sizeof settings;
  if (qzDefaultConfigGPBRead(path, &size, settings) == QZ_SUCCESS) {
    require(size <= sizeof settings, "the settings fit the buffer");
    qzDefaultConfigGPBWrite(path, &size, settings);
  }

  s_remote_host_if_config config{};
  // The length goes in as the size of the question; the answer may shorten it but not exceed 8.
  config.length = 8;
  SOUND(qzRemoteConfigureHostIf(handle, &config));
  require(config.length <= 8, "a host interface's answer is no longer than the question");

  s_uplink_entry uplinks[2]{};
  qzGetRemoteUplinkInfo(handle, uplinks, std::size(uplinks), &word);
  // Both entries are looked at whatever the call answers; one that it leaves alone is still zero
  // and passes.
  for (const s_uplink_entry& uplink : uplinks) requireTerminated(uplink.ObjId);
  // Undoes the `qzAddRemoteDevice` at the top.
  SOUND(qzRemoveRemoteDevice(handle, 0, 0));
}

void scanAndUse(uint32_t flags) {
  s_remote_device_entry* list = nullptr;
  uint32_t count = 0;
  if (!SOUND(qzGetRemoteDeviceInfo(&list, &count, flags))) return;
  // A view of the library's list, not a copy, so the second round of checks sees what the update
  // has written there. It must not be used after the release.
  const std::span entries(list, count);
  for (const auto& entry : entries) check(entry);
  SOUND(qzUpdateRemoteDeviceInfo(list, count));
  for (const auto& entry : entries) check(entry);
  // `first` must not be asked for more than the span holds: 6 entries give 4, and 3 give 3.
  for (const auto& entry : entries.first(std::min(entries.size(), MAX_DEVICES_USED)))
    useDevice(entry.remoteHandle);
  qzReleaseRemoteDeviceInfo(&list);
}

}  // namespace

void buildMachine() {
  sim::addAdapter(0xC0A80001, 24);
  for (const auto protocol : {sim::RemoteProtocol::first, sim::RemoteProtocol::second}) {
    sim::NetworkDriver& driver = sim::addNetworkDriver({.protocol = protocol, .maxCards = 2});
    sim::RemoteDevice& device = driver.addRemoteDevice(7, sim::addDevice({.hwType = 70}));
    device.info.setText(64, "lab1");
    device.settings = {1, 2, 3, 4};
    // Two uplinks, as many as `useDevice` has room for.
    device.uplinks = {sim::Bytes(432).setText(0, "eth0"), sim::Bytes(432).setText(0, "eth1")};
    // Each driver gets a second device: a fixed one for the first protocol, another remote one for
    // the second.
    if (protocol == sim::RemoteProtocol::first) driver.addFixedDevice(0, {.hwType = 70});
    if (protocol == sim::RemoteProtocol::second) driver.addRemoteDevice(8);
  }
}

void exercise(Input& input) {
  // The second scan meets the devices that the first has left in the list.
  useSpoiltDrivers(input, {[] { scanAndUse(0); }, [] { scanAndUse(1); }});
}

}  // namespace fuzz
