#include "sim/drivers/channel.h"

#include "sim/drivers/device.h"
#include "sim/drivers/information_device.h"
#include "sim/drivers/receive_queue.h"

namespace sim {
namespace {

constexpr uint32_t INTERFACE_VERSIONS_3_AND_4 = 1U << 8 | 1U << 9;
constexpr uint32_t TRANSMIT_HEADER_SIZE = 12;
constexpr uint8_t TAG_SYNC_PULSE = 11;

ChannelUser& userOf(Request& request) { return request.file.state<ChannelUser>(); }

// 0 when the batch is not one that a driver knows.
size_t transmitEntrySize(ByteView batch) {
  if (batch.size() < TRANSMIT_HEADER_SIZE + 2) return 0;
  if (batch.u16(0) == 3) return EVENT_SIZE;
  if (batch.u16(0) != 4) return 0;
  const uint16_t firstTag = batch.u16(TRANSMIT_HEADER_SIZE);
  return firstTag == 0xA40 || firstTag == 0xA41 ? 2084 : 88;
}

Bytes describe(const DevicePlan& plan, uint32_t number) {
  const auto busBits = static_cast<uint16_t>(plan.busType);
  Bytes info(320);
  info.setText(0, "Channel " + std::to_string(number + 1)).setU32(32, number);
  info.setU32(36, plan.transceiverType).setU32(44, 1).setU32(52, INTERFACE_VERSIONS_3_AND_4);
  info.setU16(64, busBits).setU16(66, busBits).setU32(144, plan.busType).setU32(148, plan.busType);
  info.setU32(72, plan.busType).setU32(76, plan.articleNumber);
  return info;
}

}  // namespace

// A device's clock never stops. A reset only notes the time, as the offset of that handle.
void serveHandleClock(DeviceObject& object, const Device& device) {
  object.on(code::RESET_CLOCK, 0, 0,
            [&device](Request& request) { userOf(request).clockOffset = device.time(); });
  object.on(code::GET_CLOCK_OFFSET, 8, 8,
            [](Request& request) { request.out.setU64(0, userOf(request).clockOffset); });
  object.on(code::SET_CLOCK_OFFSET, 8, 8,
            [](Request& request) { userOf(request).clockOffset = request.in.u64(0); });
  object.on(code::SET_TIMER_RATE, 4, 4);
  object.on(code::SET_TIMER_RATE_AND_CHANNEL, 4, 4);
}

Channel::Channel(Device& device, const std::string& link, uint32_t number)
    : DeviceObject(link, device),
      info(describe(device.plan(), number)),
      chipParams(
          Bytes(24).setU32(0, 500'000).setU32(4, 4).setU32(8, 3).setU32(12, 1).setU32(16, 1)),
      device_(device),
      number_(number) {
  serveInformation();
  serveUsers();
  serveClocks();
  serveBusParameters();
  serveReceiveQueues(*this);
  serveRegistryRequests(*this);
}

void Channel::onTransmit(uint16_t tag, TransmitHandler handler) {
  const Lock lock;
  transmitHandlers_[tag] = std::move(handler);
}

bool Channel::push(ByteView bytes) {
  const Lock lock;
  std::vector<ReceiveQueue*> queues;
  for (File* file : files()) {
    ReceiveQueue* queue = queueOf(*file);
    if (queue == nullptr) continue;
    if (!queue->ring.hasRoomFor(bytes.size())) return false;
    queues.push_back(queue);
  }
  for (ReceiveQueue* queue : queues) queue->push(bytes);
  return !queues.empty();
}

uint64_t Channel::timeFor(File& user) const {
  const Lock lock;
  return device_.time() - user.state<ChannelUser>().clockOffset;
}

Bytes Channel::newEvent(File& user, uint8_t tag) const {
  const Lock lock;
  const auto index = static_cast<uint8_t>(user.state<ChannelUser>().channelIndex);
  return Bytes(EVENT_SIZE).setU8(0, tag).setU8(1, index).setU64(8, timeFor(user));
}

Bytes Channel::newRecord(File& user, uint16_t tag, uint32_t size) const {
  const Lock lock;
  const auto index = static_cast<uint16_t>(user.state<ChannelUser>().channelIndex);
  return Bytes(size).setU32(0, size).setU16(4, tag).setU16(6, index).setU64(24, timeFor(user));
}

void Channel::serveInformation() {
  device_.serveCardInfo(*this);
  on(code::CHANNEL_INFO, 320, 320, [this](Request& request) { request.out.setBytes(0, info); });
  on(code::CLOCK_IDENTITY, 44, 44, [this](Request& request) {
    if (device_.clockIdentity.size() == 0) return request.fail(error::INVALID_FUNCTION);
    request.out.setBytes(0, device_.clockIdentity);
  });
  on(code::VERSION_TEXT, 0, 512,
     [this](Request& request) { request.out.setText(0, device_.versionText); });
  on(code::SET_REGION_CODE, 8, 0);
  on(code::SET_DEBUG_FLAGS, 4, 4);
  on(code::UPDATE_DEBUG_FLAGS, 260, 260, [this](Request& request) {
    device_.debugFlags[request.in.text(0, 256)] = request.in.u32(256);
  });
  on(code::READ_DEBUG_FLAGS, 260, 260, [this](Request& request) {
    request.out.setU32(256, device_.debugFlags[request.in.text(0, 256)]);
  });
}

void Channel::serveUsers() {
  on(code::ANNOUNCE_BUS_TYPE, 16, 0);
  on(code::PREPARE_BUS, 12, 12);
  on(code::SWITCH_BUS_TYPE, 4, 4);
  on(code::SET_PORT_OPTION, 16, 16);
  on(code::SET_CHANNEL_INDEX, 4, 4,
     [](Request& request) { userOf(request).channelIndex = request.in.u32(0); });
  on(code::SET_USER_NAME, 65, 65,
     [](Request& request) { userOf(request).name = request.in.text(0, 64); });
  on(code::ACTIVATE, 12, 12, [](Request& request) {
    userOf(request).busType = request.in.u32(4);
    userOf(request).active = true;
  });
  on(code::DEACTIVATE, 0, 0, [](Request& request) { userOf(request).active = false; });
  on(code::TRANSMIT, ANY_SIZE, TRANSMIT_HEADER_SIZE,
     [this](Request& request) { transmit(request); });
  on(code::FLUSH_TRANSMIT_QUEUE, 0, 0);
  on(code::DAIO_PARAMETERS, 328, 328);
  on(code::RESTRICT_ETHERNET_EVENTS, 40, 40);
}

void Channel::serveClocks() {
  serveHandleClock(*this, device_);
  on(code::SYNC_TIME, 8, 8,
     [this](Request& request) { request.out.setU64(0, timeFor(request.file)); });
  on(code::CHANNEL_TIME, 24, 24,
     [this](Request& request) { request.out.setU64(8, timeFor(request.file)); });
  on(code::SYNC_PULSE, 4, 4, [this](Request& request) { syncPulse(request.file); });
}

void Channel::serveBusParameters() {
  on(code::GET_CHIP_PARAMS, 24, 24,
     [this](Request& request) { request.out.setBytes(0, chipParams); });
  on(code::SET_CHIP_PARAMS, 24, 24, [this](Request& request) {
    if (!request.file.hasInitAccess()) return request.fail(error::ACCESS_DENIED);
    chipParams = request.in;
  });
  on(code::SET_CHIP_PARAMS_FD, 32, 32, [this](Request& request) {
    if (!request.file.hasInitAccess()) return request.fail(error::ACCESS_DENIED);
    const ByteView timing = request.in;  // Of the arbitration phase: rate, sjw, tseg1, tseg2.
    chipParams.setU32(0, timing.u32(0)).setU32(12, timing.u32(4)).setBytes(4, timing.slice(8, 8));
  });
  on(code::SET_DEFAULT_CHIP_PARAMS, 40, 40);
  on(code::GET_OUTPUT_MODE, 4, 4, [this](Request& request) { request.out.setU32(0, outputMode); });
  on(code::SET_OUTPUT_MODE, 4, 4, [this](Request& request) { outputMode = request.in.u32(0); });
  on(code::SET_TRANSCEIVER_MODE, 12, 12);
}

void Channel::transmit(Request& request) {
  const size_t entrySize = transmitEntrySize(request.in);
  if (entrySize == 0 || request.in.size() != TRANSMIT_HEADER_SIZE + request.in.u32(4) * entrySize) {
    return request.refuseSize();
  }
  uint32_t taken = 0;
  for (; taken < request.in.u32(4); ++taken) {
    const ByteView entry = request.in.slice(TRANSMIT_HEADER_SIZE + taken * entrySize, entrySize);
    const auto found = transmitHandlers_.find(entrySize == EVENT_SIZE ? entry.u8(0) : entry.u16(0));
    if (found != transmitHandlers_.end() && !found->second(request.file, entry)) break;
  }
  request.out.setU32(4, taken);
}

void Channel::syncPulse(File& user) const {
  constexpr uint32_t OUR_OWN_PULSE = 1;
  ReceiveQueue* queue = queueOf(user);
  if (queue == nullptr) return;
  if (queue->ring.format() == RingFormat::events) {
    queue->push(newEvent(user, TAG_SYNC_PULSE));
  } else {
    queue->push(
        newRecord(user, TAG_SYNC_PULSE, 48).setU32(32, OUR_OWN_PULSE).setU64(40, timeFor(user)));
  }
}

}  // namespace sim
