// Receiving and transmitting CAN frames, beside the least that any library would have to do.
#include <array>
#include <cstring>
#include <mutex>

#include "bench/figure.h"
#include "bench/full_ring.h"
#include "platform/critical_section.h"
#include "platform/device.h"

using bench::Reader;

namespace {

constexpr uint32_t EVENTS = 1024;  // The ring of version 3.
constexpr uint32_t RECORD_SIZE = 128;
// In bytes, 256 * 128 = 32768, whereas EVENTS counts entries. Each is both the queue size asked of
// the port and the size at which FullRing wraps, so the two uses must stay equal.
constexpr uint32_t FIFO_SIZE = 256 * RECORD_SIZE;

// An active port on the last channel. The benchmark's argument is how many other channels are
// known; as many other ports are open.
class CanPort {
 public:
  CanPort(const benchmark::State& state, uint32_t version) {
    const auto others = static_cast<uint32_t>(state.range(0));
    // Devices come in fours, so the argument must be a multiple of four: 240 adds 60 devices with
    // indexes 0 to 239, and the channel added next gets index 240, which `index` relies on.
    for (uint32_t known = 0; known < others; known += 4) sim::addDevice({.channels = 4});
    channel = &sim::addDevice({.channels = 1}).channel(0);
    bench::require(qzOpenDriver());

    for (uint32_t other = 0; other < others; ++other) open(other, QZ_INTERFACE_VERSION_3);
    handle = open(others, version);
    index = others;
    bench::require(qzActivateChannel(handle, index, QZ_BUS_CAN, 0));
  }

  // Built before the constructor's body runs, so the simulator is reset and the library loaded
  // before any device is added.
  bench::Machine machine;
  sim::Channel* channel;
  uint32_t handle;
  uint32_t index;

 private:
  static uint32_t open(uint32_t channelIndex, uint32_t version) {
    uint32_t port = 0;
    uint32_t granted = 0;
    bench::require(qzCreatePort(&port, "bench",
                                version == QZ_INTERFACE_VERSION_3 ? EVENTS : FIFO_SIZE, version,
                                QZ_BUS_CAN));
    bench::require(qzAddChannelToPort(port, channelIndex, 0, &granted, QZ_BUS_CAN));
    bench::require(qzFinalizePort(port));
    return port;
  }
};

template <Reader READER, uint32_t COUNT>
void receive(benchmark::State& state) {
  const CanPort port(state, QZ_INTERFACE_VERSION_3);
  // Positions count entries here, so for 48-byte events take() finds entry 2 at byte 76 + 2 * 48 =
  // 172.
  bench::FullRing<EVENTS, 1, 60, 64, 76> ring(*port.channel,
                                              sim::Bytes(48).setU8(0, QZ_TAG_RX_MSG));
  std::array<s_qz_bus_event, COUNT> events{};
  bench::measure(state, [&] {
    // Each call consumes what was produced, which leaves the ring empty again. COUNT must stay
    // below EVENTS: 1024 new entries would bring the write position back onto the read position,
    // which means empty.
    ring.produce(COUNT);
    uint32_t count = COUNT;
    return READER == Reader::floor ? ring.take(events.data(), count)
                                   : qzReceive(port.handle, &count, events.data());
  });
}

template <Reader READER>
void receiveFd(benchmark::State& state) {
  const CanPort port(state, QZ_INTERFACE_VERSION_4);
  // Positions are byte offsets here, moving by 128. take() scales them by sizeof(event) /
  // RECORD_SIZE, which must come to 1 for the copy to start at the record.
  bench::FullRing<FIFO_SIZE, RECORD_SIZE, 96, 92, 100> ring(
      *port.channel, sim::Bytes(RECORD_SIZE).setU32(0, RECORD_SIZE).setU16(4, QZ_CAN_EV_TAG_RX_OK));
  s_qz_can_rx_event event{};
  bench::measure(state, [&] {
    ring.produce(1);
    return READER == Reader::floor ? ring.take(&event, 1) : qzCanReceive(port.handle, &event);
  });
}

void transmit(benchmark::State& state) {
  const CanPort port(state, QZ_INTERFACE_VERSION_3);
  port.channel->on(sim::code::TRANSMIT, sim::ANY_SIZE, 12);
  s_qz_bus_event message{};
  message.tag = QZ_TAG_TX_MSG;
  bench::measure(state, [&] {
    uint32_t count = 1;
    return qzCanTransmit(port.handle, port.index, &count, &message);
  });
}

void transmitFloor(benchmark::State& state) {
  const CanPort port(state, QZ_INTERFACE_VERSION_3);
  port.channel->on(sim::code::TRANSMIT, sim::ANY_SIZE, 12);
  const platform::UniqueHandle device = platform::openDevice(R"(\\.\simusb0a.init)", 0);
  platform::CriticalSection lock;
  const s_qz_bus_event message{};
  bench::measure(state, [&] {
    const std::lock_guard guard(lock);
    // Three header words and the message: 12 + 48 = 60 bytes. The reply goes into the same buffer,
    // over the header, so the block is built anew for each call.
    std::array<uint32_t, 15> block = {QZ_INTERFACE_VERSION_3, 1, 0};
    std::memcpy(&block[3], &message, sizeof message);
    uint32_t returned = 0;
    return platform::deviceControl(device.get(), sim::code::TRANSMIT, block.data(), 60,
                                   block.data(), 12, &returned)
               ? QZ_SUCCESS
               : QZ_ERROR;
  });
}

constexpr int ALONE = 0;
constexpr int CROWDED = 240;

// Arg appends its value to the name, as in "receive1/240", and the figures below look results up
// by that full name. A name that matches nothing is skipped without failing the run, so change
// both together.
BENCHMARK(receive<Reader::library, 256>)->Name("receive256")->Arg(ALONE);
BENCHMARK(receive<Reader::floor, 256>)->Name("receive256Floor")->Arg(ALONE);
BENCHMARK(receive<Reader::library, 1>)->Name("receive1")->Arg(ALONE)->Arg(CROWDED);
BENCHMARK(receive<Reader::floor, 1>)->Name("receive1Floor")->Arg(ALONE);
BENCHMARK(receiveFd<Reader::library>)->Name("receiveFd")->Arg(ALONE)->Arg(CROWDED);
BENCHMARK(receiveFd<Reader::floor>)->Name("receiveFdFloor")->Arg(ALONE);
BENCHMARK(transmit)->Arg(ALONE)->Arg(CROWDED);
BENCHMARK(transmitFloor)->Arg(ALONE);

// The crowded rows divide by the floor measured alone, so their limits also bound what 240 more
// ports and channels may cost.
const bench::Ratio RATIOS[] = {
    {"qzReceive, 256 events", "receive256/0", "receive256Floor/0", 1.2},
    {"qzReceive, 1 event", "receive1/0", "receive1Floor/0", 1.5},
    {"  beside 240 ports and channels", "receive1/240", "receive1Floor/0", 1.5},
    {"qzCanReceive", "receiveFd/0", "receiveFdFloor/0", 2},
    {"  beside 240 ports and channels", "receiveFd/240", "receiveFdFloor/0", 2},
    {"qzCanTransmit, 1 message", "transmit/0", "transmitFloor/0", 3},
    {"  beside 240 ports and channels", "transmit/240", "transmitFloor/0", 3},
};

// measure() counts allocations in one untimed call before its loop; with a limit of 0, a single
// one makes the run fail.
const bench::Count COUNTS[] = {
    {"qzReceive: allocations", "receive256/0", "allocations", 0},
    {"qzCanReceive: allocations", "receiveFd/0", "allocations", 0},
    {"qzCanTransmit: allocations", "transmit/0", "allocations", 0},
};

}  // namespace
