/*
 * Keeps one id table and one set of records for a device and serves them on request. Both reads go
 * through `answer`, and a write replaces the records together with their block word. The handlers
 * look into the shared config at each request, so a change made from outside shows in the next
 * reply.
 */
#include "sim/drivers/ethernet/default_config.h"

#include <algorithm>

namespace sim {
namespace {

enum Code : uint32_t {
  READ_RECORDS = 0xD0002050,
  WRITE_RECORDS = 0xD0002054,
  READ_ID_TABLE = 0xD0002058,
};

constexpr size_t OVERHEAD = 19;
constexpr uint32_t NO_DATA_DETECTED = 1104;

bool hasSizeForItsLength(const Request& request) {
  return request.in.size() >= OVERHEAD && request.out.size() == request.in.u32(12) + OVERHEAD;
}

// Tells the whole length, even when only a part fits.
void answer(Request& request, ByteView data, uint32_t blockWord) {
  if (!hasSizeForItsLength(request)) return request.refuseSize();
  if (data.size() == 0) return request.fail(NO_DATA_DETECTED);
  // With a stated length of 8 the output must be 27 bytes; 20 stored bytes then give 8 copied and
  // 20 told.
  request.out.setBytes(16, data.slice(0, std::min<size_t>(data.size(), request.in.u32(12))));
  request.out.setU32(8, blockWord).setU32(12, static_cast<uint32_t>(data.size()));
}

}  // namespace

DefaultConfig& keepDefaultConfig(Device& device, uint32_t formatVersion) {
  auto& config = make<DefaultConfig>();
  config.idTable = Bytes(16).setU32(0, 21).setU32(4, 1).setU32(8, 1).setU32(12, formatVersion);
  device.on(READ_ID_TABLE, 20, ANY_SIZE,
            [&config](Request& request) { answer(request, config.idTable, 0); });
  device.on(READ_RECORDS, 20, ANY_SIZE,
            [&config](Request& request) { answer(request, config.records, config.blockWord); });
  device.on(WRITE_RECORDS, ANY_SIZE, ANY_SIZE, [&config](Request& request) {
    // This check also keeps the slice below, which ends at 16 plus the length, inside the input.
    if (!hasSizeForItsLength(request) || request.in.size() != request.out.size())
      return request.refuseSize();
    config.blockWord = request.in.u32(8);
    config.records = request.in.slice(16, request.in.u32(12));
  });
  return config;
}

}  // namespace sim
