// CAN stress: requests that the application builds, and the library checks and hands on.
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "core/channels/channel_list.h"
#include "core/channels/channel_open.h"
#include "core/export_frame.h"
#include "kqzapi/can_stress.h"
#include "ports/channel_port/senders.h"

namespace {

constexpr uint32_t STRESS_IOCTL_REQUEST = 0x8000258C;
constexpr uint32_t STRESS_IOCTL_GET_DEFINITIONS = 0x80002590;
constexpr uint32_t STRESS_IOCTL_GET_VALUES = 0x80002594;
constexpr uint32_t STRESS_IOCTL_CONFIGURE_ANALOG = 0x80002598;

struct StressCommand {
  uint32_t size;
  bool isGeneric = false;  // Sent through qzCanStressConfigure, and through nothing else.
  bool needsInitAccess = true;
  uint32_t maxItems = 0;  // Of a request that holds a count at offset 16.
};

constexpr uint16_t FIRST_COMMAND = 1184;
constexpr uint32_t LARGEST_REQUEST = 9248;

constexpr StressCommand COMMANDS[] = {
    {.size = LARGEST_REQUEST, .isGeneric = true, .maxItems = 4096},
    {.size = 40},  // Trigger timing
    {.size = 16, .isGeneric = true},
    {.size = 24, .isGeneric = true},
    {.size = 280, .isGeneric = true},
    {.size = 2072, .isGeneric = true, .maxItems = 590},
    {.size = 32, .isGeneric = true},
    {.size = 36},                            // Configure pulse
    {.size = 32},                            // Trigger now
    {.size = 24},                            // Deactivate trigger
    {.size = 24, .needsInitAccess = false},  // Analog definitions
    {.size = 32, .needsInitAccess = false},  // Analog values
    {.size = 24},                            // Configure analog components
    {.size = 24},                            // Generate pulse
    {.size = 28},                            // Deactivate stress
    {.size = 28, .isGeneric = true, .needsInitAccess = false},
};

// Null for an unknown command.
const StressCommand* commandOf(const CanStressRequestHeader& header) {
  const size_t row = size_t{header.command} - FIRST_COMMAND;
  return row < std::size(COMMANDS) ? &COMMANDS[row] : nullptr;
}

struct ComponentsHead {
  CanStressRequestHeader header;
  uint32_t count;
};
static_assert(sizeof(ComponentsHead) == 16);

struct DefinitionsBlock {
  ComponentsHead head;
  CanStressAnalogComponent items[15];
};
static_assert(sizeof(DefinitionsBlock) == 16 + 12 * 15);

struct ValuesBlock {
  struct {
    CanStressRequestHeader header;
    uint32_t parameters[2];
    uint32_t count;
  } head;
  uint32_t items[50];
};
static_assert(sizeof(ValuesBlock) == 24 + 4 * 50);

QZstatus canStressCheckHeader(const CanStressRequestHeader& header, uint16_t command) {
  if (header.command != command) return QZ_ERR_INVALID_TAG;
  if (header.channel != 0) return QZ_ERR_INVALID_CHAN_INDEX;
  return std::ranges::all_of(header.reserved, [](uint8_t byte) { return byte == 0; })
             ? QZ_SUCCESS
             : QZ_ERR_INVALID_RESERVED_FLD;
}

// The frame of every export: the header's checks, then the body under the lock. Each kind of
// request starts with its header.
template <typename Request, typename Body>
QZstatus runCommand(uint16_t command, Body body, uint32_t portHandle, uint64_t selector,
                    Request* request) {
  if (request == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const QZstatus status =
      canStressCheckHeader(*reinterpret_cast<const CanStressRequestHeader*>(request), command);
  if (status != QZ_SUCCESS) return status;
  const ApiLock lock;
  return callGuarded(body, portHandle, selector, *request);
}

// Requests that change something

std::span<const std::byte> wholeRequest(const CanStressRequestHeader& header) {
  return {reinterpret_cast<const std::byte*>(&header), header.size};
}

bool hasValidItemCount(const CanStressRequestHeader& header, const StressCommand& command) {
  constexpr size_t COUNT_OFFSET = 16;
  if (command.maxItems == 0) return true;
  uint32_t count = 0;
  std::memcpy(&count, &wholeRequest(header)[COUNT_OFFSET], sizeof count);
  return count >= 1 && count <= command.maxItems;
}

QZstatus findStressChannel(const KCanIoPort& port, uint64_t selector, uint32_t& index) {
  if (port.accessType() != PortAccessType::index) return QZ_ERR_INVALID_PORT_ACCESS_TYPE;
  return port.selectorToSingleIndex(selector, index);
}

QZstatus admitCommand(uint32_t portHandle, uint64_t selector, const CanStressRequestHeader& header,
                      uint32_t& index) {
  KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  if (const QZstatus status = findStressChannel(*port, selector, index); status != QZ_SUCCESS)
    return status;

  const StressCommand& command = *commandOf(header);
  if (header.size != command.size) return QZ_ERR_INVALID_SIZE;
  if (!hasValidItemCount(header, command)) return QZ_ERR_WRONG_PARAMETER;
  return command.needsInitAccess && !port->channel(index).initAccess ? QZ_ERR_INIT_ACCESS_MISSING
                                                                     : QZ_SUCCESS;
}

QZstatus canStressCommand(uint32_t portHandle, uint64_t selector,
                          const CanStressRequestHeader& request) {
  uint32_t index = NO_CHANNEL;
  if (const QZstatus status = admitCommand(portHandle, selector, request, index);
      status != QZ_SUCCESS)
    return status;
  return canIoPortChannelIoctl(portHandle, index, {STRESS_IOCTL_REQUEST, wholeRequest(request)});
}

QZstatus canStressConfigure(uint32_t portHandle, uint64_t selector,
                            const CanStressRequestHeader& request) {
  const StressCommand* command = commandOf(request);
  return command != nullptr && command->isGeneric ? canStressCommand(portHandle, selector, request)
                                                  : QZ_ERR_INVALID_TAG;
}

QZstatus canStressAnalogConfigRequest(uint32_t portHandle, uint64_t selector,
                                      const CanStressAnalogComponentList& request) {
  uint32_t index = NO_CHANNEL;
  if (const QZstatus status = admitCommand(portHandle, selector, request.header, index);
      status != QZ_SUCCESS)
    return status;
  const uint64_t size =
      sizeof(ComponentsHead) + uint64_t{request.count} * sizeof(CanStressAnalogComponent);
  if (request.count == 0 || request.items == nullptr || size > std::numeric_limits<uint32_t>::max())
    return QZ_ERR_WRONG_PARAMETER;

  std::vector<std::byte> block;
  if (!hasMemoryFor([&] { block.resize(size); })) return QZ_ERR_NO_SYSTEM_RESOURCES;
  ComponentsHead head{request.header, request.count};
  head.header.size = static_cast<uint32_t>(size);
  std::memcpy(block.data(), &head, sizeof head);
  std::memcpy(&block[sizeof head], request.items, size - sizeof head);
  return canIoPortChannelIoctl(portHandle, index, {STRESS_IOCTL_CONFIGURE_ANALOG, block, block});
}

// Requests that only read, and so also work without a port

template <typename Block>
uint32_t sizeWithItems(const Block& block) {
  return static_cast<uint32_t>(sizeof block.head + block.head.count * sizeof block.items[0]);
}

// Asks for as many items as the head says. Without an array, only the device's count is wanted.
template <typename Block, typename Item>
QZstatus readItems(platform::Handle device, uint32_t code, Block& block, Item* items,
                   uint32_t& count) {
  const uint32_t asked = block.head.count;
  const std::span bytes = writableBytesOf(block).first(sizeWithItems(block));
  if (const QZstatus status = canioIoctl(device, {code, bytes, bytes}); status != QZ_SUCCESS)
    return status;
  count = items != nullptr ? std::min(block.head.count, asked) : block.head.count;
  if (items != nullptr) std::copy_n(block.items, count, items);
  return QZ_SUCCESS;
}

QZstatus canStressAnalogDefinitionsRequest(platform::Handle device,
                                           CanStressAnalogComponentList& request) {
  DefinitionsBlock block{{request.header, 0}, {}};
  if (request.items != nullptr) {
    if (request.count == 0) return QZ_ERR_WRONG_PARAMETER;
    block.head.count = request.count =
        std::min(request.count, static_cast<uint32_t>(std::size(block.items)));
  }
  return readItems(device, STRESS_IOCTL_GET_DEFINITIONS, block, request.items, request.count);
}

QZstatus canStressAnalogValuesRequest(platform::Handle device, CanStressAnalogValueList& request) {
  if (request.count == 0 || request.values == nullptr) return QZ_ERR_WRONG_PARAMETER;
  ValuesBlock block{{request.header, {request.parameters[0], request.parameters[1]}, 0}, {}};
  block.head.count = request.count =
      std::min(request.count, static_cast<uint32_t>(std::size(block.items)));
  block.head.header.size = sizeWithItems(block);
  return readItems(device, STRESS_IOCTL_GET_VALUES, block, request.values, request.count);
}

template <typename Request, QZstatus (*READ)(platform::Handle, Request&)>
QZstatus readAnalog(uint32_t portHandle, uint64_t selector, Request& request) {
  const bool sizeIsRight = request.header.size == commandOf(request.header)->size;
  if (portHandle == QZ_INVALID_PORT_HANDLE) {
    if (selector >= channelList().count()) return QZ_ERROR;
    if (!sizeIsRight) return QZ_ERR_INVALID_SIZE;
    s_canio_channel& record = channelList()[static_cast<uint32_t>(selector)];
    if (!record.present || record.open) return QZ_ERROR;
    const OpenChannel channel(record);
    return channel ? READ(channel.handle(), request) : QZ_ERROR;
  }

  KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  if (!sizeIsRight) return QZ_ERR_INVALID_SIZE;
  uint32_t index = NO_CHANNEL;
  const QZstatus status = findStressChannel(*port, selector, index);
  return status == QZ_SUCCESS ? READ(port->channel(index).handle, request) : status;
}

}  // namespace

QZstatus qzCanStressConfigure(uint32_t portHandle, uint64_t selector,
                              const CanStressRequestHeader* request) {
  if (request == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (request->size > LARGEST_REQUEST) return QZ_ERR_INVALID_SIZE;
  return runCommand(request->command, canStressConfigure, portHandle, selector, request);
}

QZstatus qzCanStressConfigureTriggerTiming(uint32_t portHandle, uint64_t selector,
                                           const CanStressRequestHeader* request) {
  return runCommand(QZ_CAN_STRESS_TRIGGER_TIMING, canStressCommand, portHandle, selector, request);
}

QZstatus qzCanStressConfigurePulse(uint32_t portHandle, uint64_t selector,
                                   const CanStressRequestHeader* request) {
  return runCommand(QZ_CAN_STRESS_CONFIGURE_PULSE, canStressCommand, portHandle, selector, request);
}

QZstatus qzCanStressTriggerNow(uint32_t portHandle, uint64_t selector,
                               const CanStressRequestHeader* request) {
  return runCommand(QZ_CAN_STRESS_TRIGGER_NOW, canStressCommand, portHandle, selector, request);
}

QZstatus qzCanStressDeactivateTrigger(uint32_t portHandle, uint64_t selector,
                                      const CanStressRequestHeader* request) {
  return runCommand(QZ_CAN_STRESS_DEACTIVATE_TRIGGER, canStressCommand, portHandle, selector,
                    request);
}

QZstatus qzCanStressGeneratePulse(uint32_t portHandle, uint64_t selector,
                                  const CanStressRequestHeader* request) {
  return runCommand(QZ_CAN_STRESS_GENERATE_PULSE, canStressCommand, portHandle, selector, request);
}

QZstatus qzCanStressDeactivateStress(uint32_t portHandle, uint64_t selector,
                                     const CanStressRequestHeader* request) {
  return runCommand(QZ_CAN_STRESS_DEACTIVATE_STRESS, canStressCommand, portHandle, selector,
                    request);
}

QZstatus qzCanStressGetAnalogComponentDefinitions(uint32_t portHandle, uint64_t selector,
                                                  CanStressAnalogComponentList* request) {
  constexpr auto BODY = readAnalog<CanStressAnalogComponentList, canStressAnalogDefinitionsRequest>;
  return runCommand(QZ_CAN_STRESS_ANALOG_DEFINITIONS, BODY, portHandle, selector, request);
}

QZstatus qzCanStressGetAnalogComponentValues(uint32_t portHandle, uint64_t selector,
                                             CanStressAnalogValueList* request) {
  constexpr auto BODY = readAnalog<CanStressAnalogValueList, canStressAnalogValuesRequest>;
  return runCommand(QZ_CAN_STRESS_ANALOG_VALUES, BODY, portHandle, selector, request);
}

QZstatus qzCanStressConfigureAnalogComponents(uint32_t portHandle, uint64_t selector,
                                              const CanStressAnalogComponentList* request) {
  return runCommand(QZ_CAN_STRESS_CONFIGURE_ANALOG, canStressAnalogConfigRequest, portHandle,
                    selector, request);
}
