// The records that an Ethernet device has stored, and the replies that carry them.

#include "fuzz/harness.h"
#include "sim/drivers/ethernet/default_config.h"

namespace fuzz {
namespace {

// The row's index is also the channel number that `exercise` picks: each device has one channel,
// and `buildMachine` adds them in this order. `writableId` must stay below 32, or `change` would
// index past the records that `readRecords` collects.
constexpr struct {
  uint32_t hwType;
  uint32_t formatVersion;
  uint32_t writableId;
} DEVICES[] = {{89, 3, 17}, {102, 1, 19}, {107, 1, 25}};

constexpr uint32_t BLOB_SIZE = 16;

// Refilled for each machine in the order of DEVICES, so that `stores[channel]` belongs to
// `DEVICES[channel]`.
std::vector<sim::DefaultConfig*> stores;

// Records with sound headers, then anything at all.
sim::Bytes storedRecords(Input& input) {
  sim::Bytes records;
  for (int count = input.ConsumeIntegralInRange(0, 4); count > 0; --count) {
    // A record is a 12-byte header, with the id, a 1 and the length, and then its data without
    // padding. After a first record with a length of 5, the second begins at byte 17. Ids may
    // repeat.
    const size_t start = records.size();
    const uint32_t length = input.ConsumeIntegral<uint16_t>() % 17000U;
    records.resize(start + 12 + length).setU32(start, input.ConsumeIntegral<uint8_t>() % 32U);
    records.setU32(start + 4, 1).setU32(start + 8, length);
  }
  // Fewer bytes come back when the input runs out, so the tail's own size is what counts below.
  const auto tail = input.ConsumeBytes<uint8_t>(input.ConsumeIntegral<uint8_t>() % 64U);
  const size_t end = records.size();
  return records.resize(end + tail.size()).setBytes(end, {tail.data(), tail.size()});
}

// Empty for a record that is not there.
sim::Bytes readRecord(uint32_t channel, uint32_t id) {
  uint32_t version = 0;
  uint32_t length = 0;
  if (ethDefaultConfigReadIdHeader(channel, id, &version, &length) != QZ_SUCCESS || length == 0)
    return {};
  sim::Bytes data(length);
  // This has to hold under spoilt replies too, hence `require` and not SOUND.
  require(ethDefaultConfigReadIdData(channel, id, length, data.data()) == QZ_SUCCESS,
          "a record that has a header can be read");
  return data;
}

std::vector<sim::Bytes> readRecords(uint32_t channel) {
  std::vector<sim::Bytes> records;
  for (uint32_t id = 0; id < 32; ++id) records.push_back(readRecord(channel, id));
  return records;
}

void change(uint32_t channel, uint32_t length) {
  uint32_t result = 0;
  uint32_t headerWord = 0;
  if (!SOUND(ethDefaultConfigStartModification(channel, &result, &headerWord))) return;
  const uint32_t id = DEVICES[channel].writableId;
  const sim::Bytes data = sim::Bytes(length).fill(0xA5);
  // Taken after the modification has started and before the write. If the write fails, `expected`
  // stays as it is, and the check then demands that no record has changed.
  std::vector<sim::Bytes> expected = readRecords(channel);
  if (SOUND(ethDefaultConfigWriteId(channel, id, 1, length, data.data()))) expected[id] = data;
  require(readRecords(channel) == expected, "a write changes its own record and no other");
  SOUND(ethDefaultConfigCommitChanges(channel));
}

void exchangeBlob() {
  constexpr const char* PATH = "/device:Simulated Device/article:7100/serial:1001";
  uint8_t blob[BLOB_SIZE];
  uint32_t size = sizeof blob;
  if (!SOUND(qzDefaultConfigGPBRead(PATH, &size, blob))) return;
  require(size <= sizeof blob, "the blob fits the buffer");
  SOUND(qzDefaultConfigGPBWrite(PATH, &size, blob));
}

}  // namespace

void buildMachine() {
  stores.clear();
  for (const auto& plan : DEVICES) {
    sim::Device& device =
        sim::addDevice({.hwType = plan.hwType, .channels = 1, .busType = QZ_BUS_ETHERNET});
    device.on(0x800025F0, 0, 4, [](sim::Request& request) { request.out.setU32(0, BLOB_SIZE); });
    device.onOthers();
    stores.push_back(&sim::keepDefaultConfig(device, plan.formatVersion));
  }
}

void exercise(Input& input) {
  const auto channel = input.ConsumeIntegralInRange<uint32_t>(0, std::size(DEVICES) - 1);
  const auto length = input.ConsumeIntegralInRange<uint32_t>(1, 17000);
  // The choices for the records come before `spoilReplies`, which takes the rest of the input.
  stores[channel]->records = storedRecords(input);
  spoilReplies(input);
  if (!SOUND(qzOpenDriver())) return;
  change(channel, length);
  uint32_t headerWord = 0;
  uint32_t formatVersion = 0;
  SOUND(qzEthDefaultConfigCompatible(channel, &headerWord, &formatVersion));
  readRecords(channel);
  exchangeBlob();

  uint32_t port = 0;
  // One bit for each channel: channel 2 gives the mask 4.
  const uint64_t mask = uint64_t{1} << channel;
  uint64_t permission = mask;
  if (SOUND(qzOpenPort(&port, "fuzz", mask, &permission, 0x10000, 4, QZ_BUS_ETHERNET))) {
    // The temporary buffer lives until the call has returned. Its length need not match what is
    // stored, so any status will do.
    qzEthCoreGetDefaultConfig(port, channel, sim::Bytes(length).data(), length);
    qzClosePort(port);
  }
  qzCloseDriver();
}

}  // namespace fuzz
