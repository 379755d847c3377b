// Receiving and sending frames on an Ethernet network.
#include <array>

#include "bench/figure.h"
#include "bench/full_ring.h"
#include "sim/drivers/ethernet/network_device.h"

using bench::Reader;

namespace {

constexpr uint32_t DATA_LENGTH = 1500;
constexpr uint32_t EVENT_SIZE = 72 + DATA_LENGTH;
constexpr uint32_t RECORD_SIZE = 16 + 4 + EVENT_SIZE;  // With one word.
// A whole number of records, 64 * 1592 = 101888 bytes, because takeRecord() wraps only when a
// record ends exactly at the ring's size.
constexpr uint32_t QUEUE_SIZE = 64 * RECORD_SIZE;

// An active network with an open virtual port, whose driver takes frames by reference.
struct Network {
  Network() {
    bench::require(qzOpenDriver());
    bench::require(qzNetEthOpenNetwork("Net1", &handle, "bench", 0, QUEUE_SIZE));
    bench::require(qzNetOpenVirtualPort(handle, "VirtualA", &virtualPort, 0));
    bench::require(qzNetActivateNetwork(handle));
  }

  // Members are initialized in this order: the machine resets the simulator, the segment's device
  // is added, and only then does the constructor's body open the driver. With `segment` above
  // `machine`, the reset would come after the device.
  bench::Machine machine;
  sim::Segment& segment = sim::addNetworkDevice({.byReference = true}).segment(0);
  uint32_t handle = QZ_NET_INVALID_HANDLE;
  uint32_t virtualPort = QZ_NET_INVALID_HANDLE;
};

template <Reader READER>
void receive(benchmark::State& state) {
  const Network network;
  sim::Bytes frame(EVENT_SIZE);
  frame.setU32(0, EVENT_SIZE).setU16(4, sim::TAG_FRAME_AT_MEASUREMENT_POINT);
  bench::FullRing<QUEUE_SIZE, RECORD_SIZE, 96, 92, 100> ring(network.segment,
                                                             sim::networkRecord(frame, {1}));
  s_qz_eth_event event{};
  std::array<uint32_t, 8> words{};
  bench::measure(state, [&] {
    ring.produce(1);
    // Goes in as the room in `words`, 8, and is set anew for each call because the library gets
    // its address.
    uint32_t wordCount = words.size();
    return READER == Reader::floor
               ? ring.takeRecord(&event)
               : qzNetEthReceive(network.handle, &event, &wordCount, words.data());
  });
}

void sendBatch(benchmark::State& state) {
  constexpr uint32_t SEND_BY_REFERENCE = 0xD00020B7;
  const Network network;
  uint32_t requests = 0;
  network.segment.on(SEND_BY_REFERENCE, sim::ANY_SIZE, 0, [&requests](sim::Request& request) {
    request.returned = static_cast<uint32_t>(request.in.size());
    ++requests;
  });
  s_qz_eth_tx_frame frame{};
  frame.dataLength = DATA_LENGTH;
  std::array<s_net_send_entry, 64> entries{};
  // All 64 entries point to the one frame, which therefore has to outlive every call.
  entries.fill({network.handle, network.virtualPort, 0, &frame});

  bench::measure(state, [&] {
    // Cleared per call, so that what is left after the loop is the last call's requests alone, not
    // a sum over the iterations.
    requests = 0;
    uint32_t count = entries.size();
    const QZstatus status = qzNetEthSendMultiple(entries.data(), &count);
    // A batch sent in part counts as a failure even when the status is success: 63 of 64 gives
    // QZ_ERROR.
    return count == entries.size() ? status : QZ_ERROR;
  });
  state.counters["requests"] = requests;
}

BENCHMARK(receive<Reader::library>)->Name("networkReceive");
BENCHMARK(receive<Reader::floor>)->Name("networkReceiveFloor");
BENCHMARK(sendBatch)->Name("networkSendBatch");

const bench::Ratio RECEIVE("qzNetEthReceive, 1,500 bytes", "networkReceive", "networkReceiveFloor",
                           1.8);

// The limit of 1 holds only if all 64 frames travel in a single request.
const bench::Count COUNTS[] = {
    {"qzNetEthReceive: allocations", "networkReceive", "allocations", 0},
    {"qzNetEthSendMultiple, 64 frames: requests", "networkSendBatch", "requests", 1},
    {"qzNetEthSendMultiple: allocations", "networkSendBatch", "allocations", 0},
};

}  // namespace
