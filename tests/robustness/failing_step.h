// Running a family's sequence again and again, with a fault at each of its steps in turn.
#pragma once

#include <functional>

#include "tests/robustness/full_bench.h"

namespace robustness {

class FailingStep : public support::LibraryTest, public testing::WithParamInterface<const Family*> {
 protected:
  // Runs the sequence with a fault at that step. Answers false when there were fewer steps.
  using SpoiledRun = std::function<bool(size_t step, sim::Node& device, uint32_t channel)>;

  // Each run starts on a new machine. After it, nothing may be open, and the sequence must work.
  void spoilEachStep(const SpoiledRun& run) {
    const Family& tested = *GetParam();
    for (size_t step = 1; !HasFailure(); ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      unload();
      sim::reset();
      sim::Node& device = tested.plugIn(tested.hwType);
      openDriver();
      const uint32_t channel = tested.findChannel();
      sim::clearRecord();

      const bool wasSpoiled = run(step, device, channel);
      sim::clearScript();
      EXPECT_EQ(sim::openHandles(), std::vector<std::string>{});
      for (uint32_t port = 0; port < 4; ++port) EXPECT_EQ(qzClosePort(port), QZ_ERR_INVALID_PORT);

      device.replug();
      openDriver();
      EXPECT_EQ(tested.run(channel), QZ_SUCCESS);
      EXPECT_EQ(sim::takeComplaints(), std::vector<std::string>{});
      if (wasSpoiled) continue;
      EXPECT_GT(step, 1U) << "the sequence has no step";
      return;
    }
  }
};

inline auto eachFamily() {
  std::vector<const Family*> all;
  for (const Family& each : families()) all.push_back(&each);
  return testing::ValuesIn(all);
}

inline std::string nameOf(const testing::TestParamInfo<const Family*>& info) {
  return info.param->name;
}

inline void PrintTo(const Family* family, std::ostream* out) { *out << family->name; }

}  // namespace robustness
