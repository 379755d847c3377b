// Runs the benchmarks and prints the figures.
#include "bench/figure.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>
#include <vector>

#include "tests/support/loader.h"

namespace bench {
namespace {

struct Figure {
  std::string title;
  std::string measured;
  std::string floor;    // Of a ratio.
  std::string counter;  // Of a count.
  double limit;
};

std::vector<Figure>& figures() {
  static std::vector<Figure> all;
  return all;
}

// Keeps the best of the repetitions: whatever else the machine does only ever adds time.
class Results : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& /*context*/) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const std::string& arguments = run.run_name.args;
      const std::string name =
          run.run_name.function_name + (arguments.empty() ? "" : "/") + arguments;
      const double time = 1e9 * run.real_accumulated_time / static_cast<double>(run.iterations);
      Result& result = results_.try_emplace(name, Result{time, {}}).first->second;
      result.nanoseconds = std::min(result.nanoseconds, time);
      for (const auto& [counter, value] : run.counters) {
        result.counters[counter] = std::max(result.counters[counter], value.value);
      }
    }
  }

  // Answers whether the figure is within its limit. One that was filtered out is passed over.
  bool print(const Figure& figure) const {
    const bool isRatio = figure.counter.empty();
    if (!results_.contains(figure.measured) || (isRatio && !results_.contains(figure.floor)))
      return true;

    const Result& measured = results_.at(figure.measured);
    double value = 0;
    std::printf("%-58s", figure.title.c_str());
    if (isRatio) {
      const double floor = results_.at(figure.floor).nanoseconds;
      value = measured.nanoseconds / floor;
      std::printf("%14.1f %14.1f %7.2f x", measured.nanoseconds, floor, value);
    } else {
      value = measured.counters.at(figure.counter);
      std::printf("%37g  ", value);
    }
    std::printf("%8g%s\n", figure.limit, value <= figure.limit ? "" : "  OVER");
    return value <= figure.limit;
  }

 private:
  struct Result {
    double nanoseconds;
    std::map<std::string, double> counters;
  };

  std::map<std::string, Result> results_;
};

}  // namespace

Ratio::Ratio(std::string title, std::string measured, std::string floor, double limit) {
  figures().push_back({std::move(title), std::move(measured), std::move(floor), "", limit});
}

Count::Count(std::string title, std::string measured, std::string counter, double limit) {
  figures().push_back({std::move(title), std::move(measured), "", std::move(counter), limit});
}

Machine::Machine() {
  sim::reset();
  sim::setRecording(false);
  support::loadLibrary();
}

Machine::~Machine() { support::unloadLibrary(); }

void require(QZstatus status) {
  if (status != QZ_SUCCESS)
    sim::halt(std::string("a benchmark's call failed: ") + qzGetErrorString(status));
}

}  // namespace bench

int main(int argc, char** argv) {
  // Until a second thread has run, glibc's locks skip the atomic steps that Windows' always take.
  std::thread([] {}).join();

  std::string defaults[] = {"--benchmark_repetitions=9", "--benchmark_min_time=0.05",
                            "--benchmark_enable_random_interleaving"};
  std::vector<char*> arguments{argv[0], defaults[0].data(), defaults[1].data(), defaults[2].data()};
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());

  bench::Results results;
  benchmark::RunSpecifiedBenchmarks(&results);

  std::printf("%-58s%14s %14s %9s%8s\n", "", "ns", "floor, ns", "figure", "limit");
  bool withinLimits = true;
  for (const bench::Figure& figure : bench::figures()) withinLimits &= results.print(figure);
  return withinLimits ? EXIT_SUCCESS : EXIT_FAILURE;
}
