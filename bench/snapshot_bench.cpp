// How the cost of each form of the driver configuration grows with the number of channels.
#include <memory>
#include <vector>

#include "bench/figure.h"
#include "sim/drivers/remote/carrier.h"

namespace {

constexpr uint32_t SMALL = 64;
constexpr uint32_t LARGE = 512;
constexpr double LIMIT = 12;  // For eight times the channels.

// The benchmark's argument is the number of local channels. Every fourth device also carries remote
// ones. The time that the simulated drivers take is left out.
template <typename Snapshot>
void measureOnBench(benchmark::State& state, Snapshot snapshot) {
  const bench::Machine machine;
  for (int64_t number = 0; number < state.range(0) / 4; ++number) {
    sim::Device& device = sim::addDevice({.channels = 4});
    if (number % 4 == 0) sim::addCarrier(device.channel(0)).attach({.hwType = 70, .channels = 3});
  }
  bench::require(snapshot());
  for ([[maybe_unused]] const auto iteration : state) {
    const sim::LibraryStopwatch stopwatch;
    bench::require(snapshot());
    state.SetIterationTime(stopwatch.elapsed().count());
  }
}

template <typename Block, QZstatus (*TAKE)(Block*)>
void intoBlock(benchmark::State& state) {
  const auto block = std::make_unique<Block>();
  measureOnBench(state, [&] { return TAKE(block.get()); });
}

// As an application does it: the size query, then arrays that hold everything.
void extended(benchmark::State& state) {
  std::vector<s_qz_ex_device_drv_config> devices;
  std::vector<s_qz_ex_channel_drv_config> channels;
  measureOnBench(state, [&] {
    s_qz_ex_drv_config_header header{};
    qzGetDriverConfigEx(&header, nullptr, 0, nullptr, 0);
    devices.resize(header.deviceCount);
    channels.resize(header.channelCount);
    return qzGetDriverConfigEx(&header, devices.data(), sizeof devices[0], channels.data(),
                               sizeof channels[0]);
  });
}

void object(benchmark::State& state) {
  measureOnBench(state, [] {
    s_qz_drv_config_access access{};
    bench::require(qzCreateDriverConfig(QZ_DRV_CONFIG_VERSION_1, &access));
    return qzDestroyDriverConfig(access.handle);
  });
}

bench::Ratio growthOf(const std::string& name, void (*function)(benchmark::State&)) {
  benchmark::RegisterBenchmark(name.c_str(), function)->Arg(SMALL)->Arg(LARGE)->UseManualTime();
  const std::string small = std::to_string(SMALL);
  const std::string large = std::to_string(LARGE);
  return {name + ", " + large + " channels over " + small, name + '/' + large, name + '/' + small,
          LIMIT};
}

const bench::Ratio RATIOS[] = {
    growthOf("qzGetDriverConfig", intoBlock<s_qz_classic_drv_config, qzGetDriverConfig>),
    growthOf("qzGetRemoteDriverConfig",
             intoBlock<s_qz_classic_drv_config, qzGetRemoteDriverConfig>),
    growthOf("qzGetDriverConfig2", intoBlock<s_qz_drv_config_block2, qzGetDriverConfig2>),
    growthOf("qzGetDriverConfigEx", extended),
    growthOf("qzCreateDriverConfig", object),
};

}  // namespace
