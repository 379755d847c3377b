// The names of the drivers that the registry lists.
#include <algorithm>

#include "core/discovery/device_names.h"
#include "core/io/device_link.h"
#include "core/registry/registry.h"
#include "core/remote_driver_table.h"
#include "core/trace.h"

namespace {

constexpr const char* FUNCTION = "canio_build_channel_and_driver_name_list";

// Far beyond any real driver: they keep a damaged value from making billions of names.
constexpr int32_t MAX_CARDS = 256;
constexpr int32_t MAX_CHANNELS_PER_CARD = 128;

constexpr size_t MAX_DRIVER_NAME_LENGTH = 31;
constexpr size_t MAX_LINK_BASE_LENGTH = 255;

struct DriverKey {
  std::string driverName;
  int32_t maxCards = 0;
  int32_t channelsPerCard = 0;
  int32_t hwType = 0;
  uint32_t timerEligibility = 0;
  bool ignore = false;
  bool useDeviceInterface = false;
  bool isNetworkDriver = false;
};

std::optional<DriverKey> readDriverKey(const std::string& keyName) {
  KCanioRegistry registry;
  if (!registry.selectArea(RegistryArea::drivers, keyName.c_str(), "") || !registry.keyExists())
    return std::nullopt;
  const auto read = [&](const char* valueName, int32_t fallback) {
    uint32_t value = 0;
    registry.readValueDword(valueName, static_cast<uint32_t>(fallback), &value);
    return static_cast<int32_t>(value);
  };

  DriverKey key;
  registry.readValueString("DriverName", "", &key.driverName);
  key.maxCards = read("MaxCards", 1);
  key.channelsPerCard = read("ChannelsPerCard", 2);
  key.timerEligibility = static_cast<uint32_t>(read("TimerEligibility", 1));
  key.ignore = read("ignore", 0) != 0;
  key.useDeviceInterface = read("UseDeviceInterface", 0) != 0;
  key.isNetworkDriver = read("RemoteNetApiSupport", 0) != 0;
  key.hwType = read("HwType", -1);
  return key;
}

void enterNetworkDriver(RemoteDriverTable& table, const DriverKey& key) {
  const auto slot = std::ranges::find(table, false, &s_remote_driver_slot::present);
  if (slot == table.end()) return;
  *slot = {.present = true,
           .nonPnP = true,
           .hwType = key.hwType,
           .maxCards = key.maxCards,
           .linkNameBase = truncatedName(deviceLink(key.driverName), MAX_LINK_BASE_LENGTH, FUNCTION,
                                         "linkNameBase")};
}

void addCard(const DriverKey& key, int32_t card, std::vector<s_canio_driver_name>& drivers) {
  const std::string cardName = key.driverName + std::to_string(card);
  if (cardName.size() > KCanioRegistry::MAX_NAME_LENGTH) {
    TRACE_PLAIN(INIT, "ERROR: %s: Driver name was truncated in temp. buffer!\n", FUNCTION);
  }
  drivers.push_back(
      {.name = truncatedName(cardName, MAX_DRIVER_NAME_LENGTH, FUNCTION, "CANIO_DRIVER_NAME"),
       .timerEligible = key.timerEligibility != 0 ? 1U : 0U});
  if (key.useDeviceInterface || key.isNetworkDriver) return;

  ChannelNameList& channels = deviceNames().channels;
  for (int32_t channel = 0; channel < std::min(key.channelsPerCard, MAX_CHANNELS_PER_CARD);
       ++channel) {
    // A registry text is far too short to make this name too long.
    const std::string name = cardName + static_cast<char>('a' + channel);
    const auto known = channels.canio_find_name_node({name, 0});
    // It is there already when an earlier attempt ran out of memory.
    if (known != channels.end() && known->source == s_canio_channel_name::Source::registry)
      continue;
    channels.insert(channels.end(), {.name = name,
                                     .timerEligible = key.timerEligibility,
                                     .channelCount = static_cast<uint32_t>(key.channelsPerCard)});
  }
}

}  // namespace

bool canio_build_channel_and_driver_name_list() {
  KCanioRegistry registry;
  if (!registry.selectArea(RegistryArea::drivers, nullptr, "") || !registry.keyExists())
    return false;

  // Both are taken over at the end, so that an attempt that fails can be repeated.
  std::vector<s_canio_driver_name> drivers;
  RemoteDriverTable networkDrivers = remoteDriverTable();

  std::string keyName;
  for (uint32_t index = 0; registry.enumSubKey(nullptr, keyName, index); ++index) {
    const std::optional<DriverKey> key = readDriverKey(keyName);
    if (!key || key->ignore) continue;
    if (key->isNetworkDriver) enterNetworkDriver(networkDrivers, *key);
    for (int32_t card = 0; card < std::min(key->maxCards, MAX_CARDS); ++card)
      addCard(*key, card, drivers);
  }
  deviceNames().drivers = std::move(drivers);
  remoteDriverTable() = std::move(networkDrivers);
  return true;
}
