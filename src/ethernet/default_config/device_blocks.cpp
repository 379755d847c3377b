#include "ethernet/default_config/device_blocks.h"

#include <algorithm>
#include <cstring>

#include "core/channels/channel_list.h"
#include "core/channels/channel_open.h"
#include "core/export_frame.h"

namespace {

constexpr uint32_t ETH_IOCTL_READ_CONFIG_DATA = 0xD0002050;
constexpr uint32_t ETH_IOCTL_WRITE_CONFIG_DATA = 0xD0002054;
constexpr uint32_t ETH_IOCTL_READ_CONFIG_HEADER = 0xD0002058;

constexpr uint32_t ID_TABLE_CAPACITY = 16384;
constexpr size_t MAX_WRITE_LENGTH = 65536;

struct BlockHeader {
  uint64_t reserved = 0;
  uint32_t blockWord = 0;
  uint32_t length = 0;  // In a read request, the room for data.
};
static_assert(sizeof(BlockHeader) == 16);

// The driver counts one byte of data, and its padding, as part of the header.
constexpr size_t READ_REQUEST_SIZE = 20;
constexpr size_t BLOCK_OVERHEAD = READ_REQUEST_SIZE - 1;

// A header, and room for as much data as it says.
QZstatus makeBlock(const BlockHeader& header, std::vector<std::byte>& block) {
  if (!hasMemoryFor([&] { block.resize(BLOCK_OVERHEAD + header.length); }))
    return QZ_ERR_NO_RESOURCES;
  std::ranges::copy(bytesOf(header), block.begin());
  return QZ_SUCCESS;
}

// The capacity is not 0.
QZstatus readBlock(uint32_t channelIndex, uint32_t code, uint32_t capacity, uint32_t& blockWord,
                   std::vector<std::byte>& data) {
  BlockHeader header{.length = capacity};
  std::vector<std::byte> block;
  if (const QZstatus status = makeBlock(header, block); status != QZ_SUCCESS) return status;
  if (!channelList().at(channelIndex).present) return QZ_ERR_WRONG_PARAMETER;
  const QZstatus status = sendToClosedChannel(
      channelList()[channelIndex], {code, std::span(block).first(READ_REQUEST_SIZE), block});
  if (status != QZ_SUCCESS) return status;

  std::memcpy(&header, block.data(), sizeof header);
  const auto filled = std::span(block).subspan(sizeof header, std::min(header.length, capacity));
  data.assign(filled.begin(), filled.end());
  blockWord = header.blockWord;
  return QZ_SUCCESS;
}

}  // namespace

QZstatus ethDefaultConfigDrvReadHeader(uint32_t channelIndex, std::vector<EthIdVersion>& ids) {
  uint32_t blockWord = 0;
  std::vector<std::byte> table;
  const QZstatus status =
      readBlock(channelIndex, ETH_IOCTL_READ_CONFIG_HEADER, ID_TABLE_CAPACITY, blockWord, table);
  if (status != QZ_SUCCESS) return status;
  ids.resize(table.size() / sizeof(EthIdVersion));
  const std::span idBytes = std::as_writable_bytes(std::span(ids));
  std::copy_n(table.begin(), idBytes.size(), idBytes.begin());
  return QZ_SUCCESS;
}

QZstatus ethDefaultConfigDrvReadData(uint32_t channelIndex, uint32_t capacity, uint32_t& blockWord,
                                     std::vector<std::byte>& records) {
  return readBlock(channelIndex, ETH_IOCTL_READ_CONFIG_DATA, capacity, blockWord, records);
}

QZstatus ethDefaultConfigDrvWrite(uint32_t channelIndex, uint32_t blockWord,
                                  std::span<const std::byte> records) {
  if (records.size() > MAX_WRITE_LENGTH) return QZ_ERR_WRONG_PARAMETER;
  const BlockHeader header{.blockWord = blockWord, .length = static_cast<uint32_t>(records.size())};
  std::vector<std::byte> block;
  if (const QZstatus status = makeBlock(header, block); status != QZ_SUCCESS) return status;
  std::ranges::copy(records, block.begin() + sizeof header);
  return sendToClosedChannel(channelList()[channelIndex],
                             {ETH_IOCTL_WRITE_CONFIG_DATA, block, block});
}
