// Text from outside: object paths, the names of applications, and the names of registry keys.

#include "fuzz/harness.h"
#include "sim/drivers/remote/carrier.h"
#include "sim/drivers/remote/network_driver.h"

namespace fuzz {
namespace {

using sim::registry::libraryKey;

constexpr uint32_t BUS_TYPES[] = {QZ_BUS_CAN, 0, QZ_BUS_LIN, QZ_BUS_ETHERNET, QZ_BUS_STATUS, 3};

// What the input's text is put into, so that it begins where the parsers say yes.
constexpr const char* SOUND_TEXTS[] = {
    "/device:Box/hwindex:0/hwchannel:1",
    "/device:Box/hwindex:0/device:Far/hwindex:0/hwchannel:0",
    "/device:Box/article:7100/serial:1001",
    "/device:kq070-interface/article:7200/serial:2007",
    "App.LIN3",
    "App12",
    "",
};

struct Names {
  std::string text;
  uint32_t channel;
  uint32_t busType;
};

void listAssignments() {
  uint32_t size = 0;
  // The first call, without a buffer, asks for the size; the expected answer is that the buffer is
  // insufficient.
  if (qzGetApplConfigList(&size, nullptr) != QZ_ERR_INSUFFICIENT_BUFFER) return;
  sim::Bytes buffer(size);
  if (!SOUND(qzGetApplConfigList(&size, reinterpret_cast<s_qz_appl_config_list*>(buffer.data()))))
    return;
  const auto list = buffer.get<s_qz_appl_config_list>();
  // The cast keeps the product from wrapping at 32 bits. An `entrySize` of zero gives an empty
  // view, so the loop does not run at all instead of running for ever.
  const sim::ByteView entries(list.entries, size_t{list.entryCount} * list.entrySize);
  for (size_t offset = 0; offset < entries.size(); offset += list.entrySize)
    touchText(entries.get<s_qz_appl_config_entry>(offset).appName);
}

void asPath(const Names& names) {
  s_remote_device_entry* list = nullptr;
  uint32_t size = 0;
  if (SOUND(qzGetRemoteDeviceInfo(&list, &size, 0))) qzReleaseRemoteDeviceInfo(&list);
  uint8_t blob[4];
  size = sizeof blob;
  SOUND(qzDefaultConfigGPBRead(names.text.c_str(), &size, blob));
}

void asApplication(const Names& names) {
  const char* name = names.text.c_str();
  const bool isSet = qzSetApplConfig(name, names.channel, 60, 1, 2, names.busType) == QZ_SUCCESS;
  uint32_t type = 0;
  uint32_t index = 0;
  uint32_t channel = 0;
  qzGetApplConfig(name, names.channel, &type, &index, &channel, names.busType);
  // Only an accepted assignment is compared; after a refusal the values read may be anything.
  require(!isSet || (type == 60 && index == 1 && channel == 2), "an assignment is read back");
  listAssignments();
  // The remainder keeps the count between 0 and 3, though channels go up to 256.
  qzSetApplConfigCount(name, names.channel % 4, names.busType);
}

void asTool(const Names& names) {
  const char* name = names.text.c_str();
  // The second half of the name serves as the network: "App12" has 5 characters, 5 / 2 is 2, and
  // the tail is "p12". So the stored value varies with the input as well.
  const char* tail = name + std::strlen(name) / 2;
  const bool isSet =
      qzSetToolAccessApplConfig(name, names.channel, tail, "Switch", names.busType) == QZ_SUCCESS;
  char network[QZ_TOOL_ACCESS_NAME_SIZE] = "";
  char segment[QZ_TOOL_ACCESS_NAME_SIZE] = "";
  qzGetToolAccessApplConfig(name, names.channel, network, segment, names.busType);
  require(!isSet || std::strcmp(network, tail) == 0, "a tool's assignment is read back");
  qzSetToolAccessApplConfigCount(name, names.channel % 4, names.busType);
}

void asApplicationKey(const Names& names) {
  // Written straight into the simulated registry, past the library's own setters, so that the
  // listing meets names and values which those might refuse.
  sim::registry::createKey(libraryKey("Software\\" + names.text));
  for (const char* value : {"HwType", "HwIndex", "HwChannel"})
    sim::registry::setDword(libraryKey("Software\\" + names.text), value, names.channel);
  listAssignments();
  qzSetApplConfigCount("App", 1, names.busType);
}

void asDriverKey(const Names& names) {
  const std::string key = libraryKey("Drivers\\" + names.text);
  sim::registry::setText(key, "DriverName", names.text);
  for (const char* value : {"MaxCards", "HwType", "RemoteNetApiSupport"})
    sim::registry::setDword(key, value, names.channel % 4);
  walkConfiguration();
  asPath(names);
}

// The empty input takes the first entry here and the first of SOUND_TEXTS, so `asPath` must
// succeed with that path on a sound machine.
constexpr void (*USES[])(const Names&) = {asPath, asApplication, asTool, asApplicationKey,
                                          asDriverKey};

}  // namespace

void buildMachine() {
  sim::Device& local = sim::addDevice({.model = "Box"});
  local.onOthers();
  sim::addCarrier(local.channel(0)).attach({.model = "Far", .hwType = 62, .channels = 1});
  sim::addNetworkDriver().addRemoteDevice(7);
  // Created beforehand, so that its first use does not look like a new area in the comparison that
  // `exercise` makes.
  sim::registry::createKey(libraryKey("Software"));
}

void exercise(Input& input) {
  const auto use = input.PickValueInArray(USES);
  const uint32_t busType = input.PickValueInArray(BUS_TYPES);
  const auto channel = input.ConsumeIntegralInRange<uint32_t>(0, 256);
  // Repeats reach the limits of length that short inputs would not.
  const size_t padding = input.ConsumeBool() ? input.ConsumeIntegral<uint8_t>() * size_t{4} : 0;
  std::string text = input.PickValueInArray(SOUND_TEXTS);
  const auto place = input.ConsumeIntegralInRange<size_t>(0, text.size());
  const size_t replaced = input.ConsumeIntegral<uint8_t>() % 16U;
  // This takes the rest of the input, so the choices above must come first. `c_str` ends the text
  // at the first zero byte. With "App12", place 3, 2 replaced and an input of "x", the text
  // becomes "Appx".
  text.replace(place, replaced, input.ConsumeRemainingBytesAsString().c_str());
  // Copies of the middle character go in, up to 255 * 4 = 1020 of them: "Appx" with a padding of 4
  // becomes "Appppppx".
  if (!text.empty()) text.insert(text.size() / 2, padding, text[text.size() / 2]);

  SOUND(qzOpenDriver());
  // These two uses put keys into the registry themselves, so the areas may differ after them.
  const bool isPlanted = use == asApplicationKey || use == asDriverKey;
  const auto areas = sim::registry::subKeys(libraryKey(""));
  use({text, channel, busType});
  require(isPlanted || sim::registry::subKeys(libraryKey("")) == areas,
          "a name stays within the applications' keys");
  qzCloseDriver();
}

}  // namespace fuzz
