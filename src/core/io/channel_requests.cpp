#include "core/io/channel_requests.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/lookup_table.h"
#include "core/queues/fifo.h"
#include "core/queues/rx_queue.h"
#include "core/text.h"
#include "kqzapi/event.h"

using platform::Handle;

namespace {

constexpr uint32_t CANIO_IOCTL_SET_CHIP_PARAM = 0x80002010;
constexpr uint32_t CANIO_IOCTL_SET_ACCEPTANCE = 0x80002018;
constexpr uint32_t CANIO_IOCTL_USE_STANDARD_IDS = 0x8000201C;
constexpr uint32_t CANIO_IOCTL_USE_EXTENDED_IDS = 0x80002020;
constexpr uint32_t CANIO_IOCTL_REQUEST_CHIP_STATE = 0x80002038;
constexpr uint32_t CANIO_IOCTL_RESET_CLOCK = 0x8000203C;
constexpr uint32_t CANIO_IOCTL_GET_CLOCK_OFFSET = 0x80002040;
constexpr uint32_t CANIO_IOCTL_SET_CLOCK_OFFSET = 0x80002044;
constexpr uint32_t CANIO_IOCTL_DEACTIVATE = 0x8000204C;
constexpr uint32_t CANIO_IOCTL_SET_TRANSCEIVER_MODE = 0x80002050;
constexpr uint32_t CANIO_IOCTL_SET_TIMER_RATE = 0x80002058;
constexpr uint32_t CANIO_IOCTL_MAP_RX_QUEUE = 0x80002060;
constexpr uint32_t CANIO_IOCTL_SET_LEGACY_QUEUE_SIZE = 0x80002070;
constexpr uint32_t CANIO_IOCTL_FLUSH_RX_QUEUE = 0x80002074;
constexpr uint32_t CANIO_IOCTL_GET_RX_QUEUE_LEVEL = 0x8000207C;
constexpr uint32_t CANIO_IOCTL_SET_NOTIFICATION_EVENT = 0x80002084;
constexpr uint32_t CANIO_IOCTL_SET_CHANNEL_INDEX = 0x80002090;
constexpr uint32_t CANIO_IOCTL_SET_USER_NAME = 0x80002094;
constexpr uint32_t CANIO_IOCTL_SET_CHANNEL_MODE = 0x800020B0;
constexpr uint32_t CANIO_IOCTL_SET_OUTPUT_MODE = 0x800020BC;
constexpr uint32_t CANIO_IOCTL_SET_RECEIVE_MODE = 0x800020C4;
constexpr uint32_t CANIO_IOCTL_ADD_ACCEPTANCE_RANGE = 0x800020CC;
constexpr uint32_t CANIO_IOCTL_REMOVE_ACCEPTANCE_RANGE = 0x800020D4;
constexpr uint32_t CANIO_IOCTL_SYNC_PULSE = 0x800020E0;
constexpr uint32_t CANIO_IOCTL_GET_SYNC_TIME = 0x800020E4;
constexpr uint32_t CANIO_IOCTL_SET_RX_QUEUE_SIZE = 0x800020F0;
constexpr uint32_t CANIO_IOCTL_TRANSMIT = 0x800020F4;
constexpr uint32_t CANIO_IOCTL_ACTIVATE = 0x800020F8;
constexpr uint32_t CANIO_IOCTL_PREPARE_LIN = 0x800020FC;
constexpr uint32_t CANIO_IOCTL_SET_FIFO_SIZE = 0x80002110;
constexpr uint32_t CANIO_IOCTL_SET_TIMER_RATE_AND_CHANNEL = 0x80002120;
constexpr uint32_t CANIO_IOCTL_GET_QUEUE_ID = 0x80002134;
constexpr uint32_t CANIO_IOCTL_PAIR_CHANNELS = 0x80002138;
constexpr uint32_t CANIO_IOCTL_CONNECT_RX_QUEUE = 0x80002144;
constexpr uint32_t CANIO_IOCTL_SET_QUEUE_MODE = 0x80002190;
constexpr uint32_t CANIO_IOCTL_SET_PORT_OPTION = 0x8000246C;
constexpr uint32_t CANIO_IOCTL_SWITCH_BUS_TYPE = 0x800024A8;
constexpr uint32_t CANIO_IOCTL_GET_CHANNEL_TIME = 0x800024CC;
constexpr uint32_t CANIO_IOCTL_SET_DEFAULT_CHIP_PARAM = 0x8000252C;
constexpr uint32_t CANIO_IOCTL_SET_CHIP_PARAM_FD = 0x8000253C;
constexpr uint32_t CANIO_IOCTL_SET_DEBUG_FLAGS = 0x80002544;
constexpr uint32_t CANIO_IOCTL_ANNOUNCE_BUS_TYPE = 0x80002548;
constexpr uint32_t CANIO_IOCTL_UPDATE_DEBUG_FLAGS = 0x8000259C;
constexpr uint32_t CANIO_IOCTL_READ_DEBUG_FLAGS = 0x800025A0;

// A block that is nothing but 32-bit words. Those that are not given are 0.
template <size_t N>
using Words = std::array<uint32_t, N>;

struct TransmitHeader {
  uint16_t interfaceVersion;
  uint16_t flags;
  uint32_t count;
  uint32_t word8;
};
static_assert(sizeof(TransmitHeader) == 12);

struct TransmitBlock {
  TransmitHeader header;
  std::byte entries[MAX_TRANSMIT_SIZE];
};

struct ConnectQueueBlock {
  uint64_t queueId;
  uint32_t queueKind;
  uint8_t reserved[36];
};
static_assert(sizeof(ConnectQueueBlock) == 48);

struct NotificationBlock {
  Handle event;
  uint32_t queueLevel;
  uint32_t reserved;
};
static_assert(sizeof(NotificationBlock) == 16);

struct ChannelTimeBlock {
  uint64_t word0;
  uint64_t time;
  uint64_t word16;
};
static_assert(sizeof(ChannelTimeBlock) == 24);

struct DebugLevelBlock {
  char component[256];
  uint32_t level;
};
static_assert(sizeof(DebugLevelBlock) == 260);

// Sends a zeroed value, and keeps the reply if there is one.
template <typename Value>
QZstatus query(Handle device, uint32_t code, Value& result) {
  Value value{};
  const QZstatus status = canioIoctl(device, exchanging(code, value));
  if (status == QZ_SUCCESS) result = value;
  return status;
}

}  // namespace

QZstatus canio_activate_channel(Handle device, uint32_t busType) {
  return sendIgnoringReply(device, CANIO_IOCTL_ACTIVATE, Words<3>{0, busType});
}

QZstatus canio_deactivate_channel(Handle device) {
  return canioIoctl(device, {CANIO_IOCTL_DEACTIVATE});
}

QZstatus canio_ioctl_20fc(Handle device, uint32_t busType) {
  return sendIgnoringReply(device, CANIO_IOCTL_PREPARE_LIN, Words<3>{0, busType});
}

QZstatus canio_ioctl_2548(Handle device, uint32_t busType, uint32_t second) {
  return canioIoctl(device, sending(CANIO_IOCTL_ANNOUNCE_BUS_TYPE, Words<4>{second, busType}));
}

QZstatus canio_switch_bustype(Handle device, uint32_t busType) {
  return sendIgnoringReply(device, CANIO_IOCTL_SWITCH_BUS_TYPE, busType);
}

QZstatus canio_set_channel_index(Handle device, uint32_t channelIndex) {
  return sendIgnoringReply(device, CANIO_IOCTL_SET_CHANNEL_INDEX, channelIndex);
}

QZstatus canio_set_user_name(Handle device, std::string_view name) {
  std::array<char, 65> block{};
  copyText(block, name);
  return sendIgnoringReply(device, CANIO_IOCTL_SET_USER_NAME, block);
}

QZstatus canio_set_port_option(Handle device, bool applicationTimeSync) {
  return sendIgnoringReply(device, CANIO_IOCTL_SET_PORT_OPTION,
                           Words<4>{applicationTimeSync ? 1U : 0U});
}

QZstatus canio_set_chip_param(Handle device, const ChipParameters& parameters) {
  return sendIgnoringReply(device, CANIO_IOCTL_SET_CHIP_PARAM, parameters);
}

QZstatus canio_set_chip_param_fd(Handle device, Words<8> timing, std::optional<uint8_t> options) {
  // Drivers that know options find them in the top byte of the data phase's sjw.
  uint32_t& dataSjw = timing[5];
  if (options) dataSjw = (dataSjw & 0x00FFFFFF) | uint32_t{*options} << 24;
  return sendIgnoringReply(device, CANIO_IOCTL_SET_CHIP_PARAM_FD, timing);
}

QZstatus canio_set_default_chip_param(Handle device, const Words<6>& words) {
  Words<10> block{};
  std::ranges::copy(words, block.begin());
  return sendIgnoringReply(device, CANIO_IOCTL_SET_DEFAULT_CHIP_PARAM, block);
}

QZstatus canio_set_acceptance(Handle device, uint32_t code, uint32_t mask) {
  const bool extended = (code & QZ_CAN_EXTENDED_ID) != 0;
  const QZstatus status =
      canioIoctl(device, {extended ? CANIO_IOCTL_USE_EXTENDED_IDS : CANIO_IOCTL_USE_STANDARD_IDS});
  if (status != QZ_SUCCESS) return status;
  return sendIgnoringReply(device, CANIO_IOCTL_SET_ACCEPTANCE, Words<2>{code, mask});
}

QZstatus canio_add_acceptance_range(Handle device, uint32_t firstId, uint32_t lastId, bool add) {
  const uint32_t code =
      add ? CANIO_IOCTL_ADD_ACCEPTANCE_RANGE : CANIO_IOCTL_REMOVE_ACCEPTANCE_RANGE;
  return sendIgnoringReply(device, code, Words<2>{firstId, lastId});
}

QZstatus canio_set_output_mode(Handle device, uint32_t mode) {
  return sendIgnoringReply(device, CANIO_IOCTL_SET_OUTPUT_MODE, mode);
}

QZstatus canio_set_receive_mode(Handle device, uint32_t errorFrames, uint32_t chipState) {
  return sendIgnoringReply(device, CANIO_IOCTL_SET_RECEIVE_MODE, Words<2>{errorFrames, chipState});
}

QZstatus canio_set_channel_mode(Handle device, uint32_t tx, uint32_t txrq) {
  return sendIgnoringReply(device, CANIO_IOCTL_SET_CHANNEL_MODE, Words<2>{tx, txrq});
}

QZstatus canio_set_transceiver_mode(Handle device, uint32_t type, uint32_t lineMode,
                                    uint32_t third) {
  return sendIgnoringReply(device, CANIO_IOCTL_SET_TRANSCEIVER_MODE,
                           Words<3>{type, lineMode, third});
}

QZstatus canio_request_chip_state(Handle device) {
  return canioIoctl(device, {CANIO_IOCTL_REQUEST_CHIP_STATE});
}

QZstatus canio_transmit(Handle device, uint32_t entrySize, uint32_t& count, const void* entries,
                        uint16_t interfaceVersion) {
  const uint32_t offered = std::exchange(count, 0);
  const uint64_t size = uint64_t{offered} * entrySize;
  if (offered == 0 || size > sizeof TransmitBlock::entries) return QZ_ERR_INVALID_SIZE;

  TransmitBlock block;  // Not cleared: it is large, and only the part that is filled is sent.
  block.header = {.interfaceVersion = interfaceVersion, .flags = 0, .count = offered, .word8 = 0};
  std::memcpy(block.entries, entries, size);
  uint32_t returned = 0;
  const QZstatus status =
      canioIoctl(device,
                 {CANIO_IOCTL_TRANSMIT, bytesOf(block).first(sizeof block.header + size),
                  writableBytesOf(block.header)},
                 &returned);

  // After a failure without a reply, the header still holds our own count.
  if (status == QZ_SUCCESS || returned >= offsetof(TransmitHeader, word8))
    count = std::min(block.header.count, offered);
  return status;
}

QZstatus canio_set_queue_mode(Handle device, uint32_t mode) {
  return sendIgnoringReply(device, CANIO_IOCTL_SET_QUEUE_MODE, Words<2>{mode});
}

QZstatus canio_set_rx_queue_size(Handle device, uint32_t size, uint32_t queueKind) {
  constexpr TableRow<uint32_t, uint32_t> CODES[] = {{RX_QUEUE_KIND, CANIO_IOCTL_SET_RX_QUEUE_SIZE},
                                                    {FIFO_KIND, CANIO_IOCTL_SET_FIFO_SIZE}};
  return sendIgnoringReply(device, lookUp(CODES, queueKind, CANIO_IOCTL_SET_LEGACY_QUEUE_SIZE),
                           size);
}

QZstatus canio_connect_rx_queue(Handle device, Handle idSource, uint32_t queueKind) {
  ConnectQueueBlock block{};
  block.queueKind = queueKind;
  const QZstatus status = query(idSource, CANIO_IOCTL_GET_QUEUE_ID, block.queueId);
  if (status != QZ_SUCCESS) return status;
  return sendIgnoringReply(device, CANIO_IOCTL_CONNECT_RX_QUEUE, block);
}

QZstatus canio_pair_channels(Handle device, Handle idSource) {
  uint64_t queueId = 0;
  const QZstatus status = query(idSource, CANIO_IOCTL_GET_QUEUE_ID, queueId);
  if (status != QZ_SUCCESS) return status;
  return sendIgnoringReply(device, CANIO_IOCTL_PAIR_CHANNELS, queueId);
}

void* canio_map_rx_queue(Handle device) {
  uint64_t address = 0;
  query(device, CANIO_IOCTL_MAP_RX_QUEUE, address);
  return std::bit_cast<void*>(address);
}

QZstatus canio_get_rx_queue_level(Handle device, uint32_t& level) {
  return query(device, CANIO_IOCTL_GET_RX_QUEUE_LEVEL, level);
}

QZstatus canio_flush_rx_queue(Handle device) {
  return canioIoctl(device, {CANIO_IOCTL_FLUSH_RX_QUEUE});
}

QZstatus canio_set_notification_event(Handle device, Handle event, uint32_t queueLevel) {
  return sendIgnoringReply(device, CANIO_IOCTL_SET_NOTIFICATION_EVENT,
                           NotificationBlock{event, queueLevel, 0});
}

QZstatus canio_sync_time(Handle device, uint64_t& time) {
  return query(device, CANIO_IOCTL_GET_SYNC_TIME, time);
}

QZstatus canio_channel_time(Handle device, uint64_t& time) {
  ChannelTimeBlock reply{};
  const QZstatus status = query(device, CANIO_IOCTL_GET_CHANNEL_TIME, reply);
  if (status == QZ_SUCCESS) time = reply.time;
  return status;
}

QZstatus canio_sync_pulse(Handle device) {
  return sendIgnoringReply(device, CANIO_IOCTL_SYNC_PULSE, Words<1>{});
}

QZstatus canio_reset_clock(Handle device) { return canioIoctl(device, {CANIO_IOCTL_RESET_CLOCK}); }

QZstatus canio_get_clock_offset(Handle device, uint64_t& offset) {
  return query(device, CANIO_IOCTL_GET_CLOCK_OFFSET, offset);
}

QZstatus canio_set_clock_offset(Handle device, uint64_t offset) {
  return sendIgnoringReply(device, CANIO_IOCTL_SET_CLOCK_OFFSET, offset);
}

QZstatus canio_set_timer_rate(Handle device, uint32_t rate) {
  return sendIgnoringReply(device, CANIO_IOCTL_SET_TIMER_RATE, rate);
}

QZstatus canio_set_timer_rate_and_channel(Handle device, uint32_t& rate) {
  uint32_t block = rate;
  const QZstatus status =
      canioIoctl(device, exchanging(CANIO_IOCTL_SET_TIMER_RATE_AND_CHANNEL, block));
  if (status == QZ_SUCCESS) rate = block;
  return status;
}

QZstatus canio_set_debugflags(Handle device, uint32_t flags) {
  return sendIgnoringReply(device, CANIO_IOCTL_SET_DEBUG_FLAGS, flags);
}

QZstatus canio_update_debugflags(Handle device, const char* component, uint32_t level) {
  if (component == nullptr) return QZ_ERR_WRONG_PARAMETER;
  DebugLevelBlock block{{}, level};
  copyText(block.component, component);
  return sendIgnoringReply(device, CANIO_IOCTL_UPDATE_DEBUG_FLAGS, block);
}

QZstatus canio_read_debugflags(Handle device, const char* component, uint32_t* level) {
  if (component == nullptr || level == nullptr) return QZ_ERR_WRONG_PARAMETER;
  DebugLevelBlock block{};
  copyText(block.component, component);
  const QZstatus status = canioIoctl(device, exchanging(CANIO_IOCTL_READ_DEBUG_FLAGS, block));
  if (status == QZ_SUCCESS) *level = block.level;
  return status;
}
