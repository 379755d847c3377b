#include "sim/drivers/remote/carrier.h"

namespace sim {
namespace {

constexpr uint32_t GET_DRIVER_CONFIG = 0xB0003804;
constexpr uint32_t SET_APPL_CONFIG = 0xB0003808;
constexpr uint32_t MAX_CHANNELS = 64;

}  // namespace

Carrier::Carrier(Channel& channel, CarrierKind kind) {
  channel.info.setBits(52, kind == CarrierKind::link ? 1U << 20 | 1U << 22 : 1U << 30);
  channel.on(GET_DRIVER_CONFIG, 46344, 46344,
             [this](Request& request) { describeChannels(request); });
  channel.on(SET_APPL_CONFIG, 268, 268);
}

Device& Carrier::attach(DevicePlan plan) {
  const Lock lock;
  plan.attachment = Attachment::none;
  if (plan.driver.empty()) plan.driver = "simremote";
  Device& device = addDevice(std::move(plan));
  for (Channel* channel : device.channels()) channel->info.setU32(60, device.card.u32(116));
  return *devices_.emplace_back(&device);
}

// The count tells of all channels, also of those for which the block has no room.
void Carrier::describeChannels(Request& request) const {
  uint32_t count = 0;
  for (const Device* device : devices_) {
    if (!device->isPresent()) continue;
    for (const Channel* channel : device->channels()) {
      const size_t entry = 8 + size_t{724} * count;
      if (count++ >= MAX_CHANNELS) continue;
      request.out.setBytes(entry, device->card).setBytes(entry + 376, channel->info);
      request.out.setBytes(entry + 696, channel->chipParams);
      request.out.setU32(entry + 720, channel->outputMode);
    }
  }
  request.out.setU32(0, count);
}

}  // namespace sim
