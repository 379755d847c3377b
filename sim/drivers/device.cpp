#include "sim/drivers/device.h"

#include "sim/drivers/can_bus.h"
#include "sim/drivers/information_device.h"
#include "sim/machine/clock.h"
#include "sim/machine/registry.h"

namespace sim {
namespace {

constexpr Guid CHANNEL_INTERFACE_CLASS = {
    0xEF2657CC, 0xE86A, 0x11D4, {0xA6, 0x15, 0x00, 0x10, 0x4B, 0x47, 0xF2, 0xAB}};

enum AccessMode : uint32_t { NORMAL = 2, INIT_GRANTED = 3, INIT_WANTED = 4, EXCLUSIVE = 5 };

struct Inventory {
  std::map<std::string, uint32_t> cardsOfDriver;
  std::map<uint32_t, uint32_t> cardsOfType;
  uint32_t nextSerialNumber = 1001;
};

Bytes describe(const DevicePlan& plan) {
  Bytes card(376);
  card.setText(0, plan.model.substr(0, 31)).setText(32, (plan.driver + ".sys").substr(0, 31));
  card.setU32(64, plan.hwType).setU32(68, plan.channels);
  card.setU32(72, 1).setU32(76, 2).setU32(80, 3);  // The driver's version.
  card.setU32(112, plan.hwIndex.value_or(0)).setU32(116, plan.serialNumber.value_or(0));
  card.setU32(332, plan.attachment == Attachment::throughInterface ? 1 : 0);
  return card;
}

std::string channelLink(const std::string& device, uint32_t number) {
  if (number >= 26) return device + "_" + std::to_string(number);
  return device + static_cast<char>('a' + number);
}

void installDriver(const DevicePlan& plan, uint32_t cards) {
  const std::string key = registry::libraryKey("Drivers\\" + plan.driver);
  registry::setText(key, "DriverName", plan.driver);
  registry::setDword(key, "MaxCards", cards);
  if (plan.attachment != Attachment::registry) {
    registry::setDword(key, "UseDeviceInterface", 1);
  } else if (plan.channels > registry::dword(key, "ChannelsPerCard").value_or(0)) {
    registry::setDword(key, "ChannelsPerCard", plan.channels);
  }
}

}  // namespace

Device::Device(DevicePlan plan, const std::string& name)
    : Node("SIM\\" + plan.driver + "\\" + name),
      card(describe(plan)),
      plan_(std::move(plan)),
      name_(name),
      control_(make<DeviceObject>(name, *this)),
      information_(make<DeviceObject>(name + ".info", *this)) {
  serveCardInfo(control_);
  serveRegistryRequests(control_);
  if (plan_.attachment == Attachment::throughInterface) {
    control_.on(code::REQUEST_ACCESS, 60, 60, [this](Request& request) { grantAccess(request); });
  } else {
    control_.on(code::INTERFACE_CHANNEL_INFO, 552, 552,
                [this](Request& request) { describeChannel(request); });
  }

  addLink(information_.name(), information_);
  serveRegistryRequests(information_);
  information_.on(code::APPLICATION_ENTRY, 92, 92,
                  [this](Request& request) { describeApplication(request); });

  for (uint32_t number = 0; number < plan_.channels; ++number) {
    auto& added = make<Channel>(*this, channelLink(name, number), number);
    channels_.push_back(&added);
    if (plan_.attachment != Attachment::throughInterface) addInstanceLinks(added.name(), added);
    serveCanController(added);
    if ((plan_.busType & BUS_CAN) != 0) canBus(plan_.canBus).connect(added);
  }
}

Channel& Device::channel(size_t number) const {
  if (number >= channels_.size()) halt(name_ + " has no channel " + std::to_string(number));
  return *channels_[number];
}

void Device::on(uint32_t code, uint32_t inSize, uint32_t outSize, const Handler& handler) const {
  control_.on(code, inSize, outSize, handler);
  for (Channel* each : channels_) each->on(code, inSize, outSize, handler);
}

void Device::onOthers(const Handler& handler) const {
  control_.onOthers(handler);
  for (Channel* each : channels_) each->onOthers(handler);
}

void Device::serveCardInfo(DeviceObject& object) const {
  object.on(code::CARD_INFO, 376, 376, [this](Request& request) { request.out.setBytes(0, card); });
}

uint64_t Device::time() const {
  const Lock lock;
  return now() + clockLead;
}

Channel* Device::listedChannel(uint32_t number) const {
  return number < card.u32(68) && number < channels_.size() ? channels_[number] : nullptr;
}

void Device::describeChannel(Request& request) const {
  const Channel* listed = listedChannel(request.in.u32(0));
  if (listed == nullptr) return request.fail(error::NO_MORE_ITEMS);
  request.out.setText(4, plan_.driver.substr(0, 31)).setText(36, listed->name());
}

// A wish for init or exclusive access that cannot be met is answered with normal access.
void Device::grantAccess(Request& request) const {
  Channel* listed = listedChannel(request.in.u32(8));
  const uint32_t wanted = request.in.u32(4);
  if (listed == nullptr || (wanted != NORMAL && wanted != INIT_WANTED && wanted != EXCLUSIVE)) {
    return request.fail(error::INVALID_PARAMETER);
  }
  if (const uint32_t refusal = listed->openError(""); refusal != error::NONE) {
    return request.fail(refusal);
  }
  const std::string instance = wanted == EXCLUSIVE ? "exclusive" : "init";
  const bool granted = wanted != NORMAL && !listed->isHeld(instance);
  const uint32_t privileged = wanted == EXCLUSIVE ? EXCLUSIVE : INIT_GRANTED;
  request.file.moveTo(*listed, granted ? instance : "");
  request.out.setU32(4, granted ? privileged : NORMAL);
}

void Device::describeApplication(Request& request) const {
  std::vector<Bytes> entries;
  for (const Channel* each : channels_) {
    for (File* file : each->files()) {
      const auto& user = file->state<ChannelUser>();
      if (user.name.empty()) continue;
      Bytes& entry = entries.emplace_back(92).setText(4, user.name);
      entry.setU32(72, card.u32(112)).setU32(76, each->number()).setU32(80, card.u32(64));
      entry.setU32(84, user.channelIndex).setU32(88, file->hasInitAccess() ? 1 : 0);
    }
  }
  entries.insert(entries.end(), otherApplications.begin(), otherApplications.end());
  if (request.in.u32(0) >= entries.size()) return request.fail(error::NO_MORE_ITEMS);
  request.out.setBytes(0, entries[request.in.u32(0)]);
}

Device& addDevice(DevicePlan plan) {
  const Lock lock;
  auto& inventory = shared<Inventory>();
  const Attachment attachment = plan.attachment;
  if (plan.driver.empty()) plan.driver = attachment == Attachment::registry ? "simreg" : "simusb";
  plan.hwIndex = plan.hwIndex.value_or(inventory.cardsOfType[plan.hwType]++);
  plan.serialNumber = plan.serialNumber.value_or(inventory.nextSerialNumber++);
  const uint32_t cardNumber = inventory.cardsOfDriver[plan.driver]++;

  auto& device = make<Device>(plan, plan.driver + std::to_string(cardNumber));
  if (attachment != Attachment::none) installDriver(plan, cardNumber + 1);
  if (attachment == Attachment::interfaceLinks || attachment == Attachment::throughInterface) {
    addInterface(CHANNEL_INTERFACE_CLASS, device.control());
  }
  informationDevice();
  return device;
}

}  // namespace sim
