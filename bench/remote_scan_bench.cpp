// A scan waits for its slowest driver, not for the sum of them.
#include "bench/figure.h"
#include "sim/drivers/remote/network_driver.h"

namespace {

// The argument is the number of drivers.
void remoteScan(benchmark::State& state) {
  const bench::Machine machine;
  for (int64_t number = 0; number < state.range(0); ++number) {
    sim::NetworkDriver& driver = sim::addNetworkDriver();
    driver.searchTime = std::chrono::milliseconds(100);
    driver.addRemoteDevice(1);
  }
  bench::measure(state, [] {
    s_remote_device_entry* devices = nullptr;
    uint32_t count = 0;
    bench::require(qzGetRemoteDeviceInfo(&devices, &count, 0));
    return qzReleaseRemoteDeviceInfo(&devices);
  });
}
BENCHMARK(remoteScan)->Arg(1)->Arg(10)->UseRealTime();

const bench::Ratio SCAN("qzGetRemoteDeviceInfo, ten drivers of 100 ms over one", "remoteScan/10",
                        "remoteScan/1", 1.5);

}  // namespace
