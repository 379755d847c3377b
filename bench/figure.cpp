// Runs the benchmarks and prints the figures.
#include "bench/figure.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>
#include <utility>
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

// Keeps each round's time of every benchmark. Within a round, a benchmark runs right after the one
// registered before it, so that both see the machine in the same state: a shared host may slow it
// down, or speed it up, for seconds at a time, and a figure must not compare two such states.
class Results : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& /*context*/) override { return true; }

  void startRound() { ++round_; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const std::string& arguments = run.run_name.args;
      const std::string name =
          run.run_name.function_name + (arguments.empty() ? "" : "/") + arguments;
      Result& result = results_[name];
      result.nanoseconds[round_] =
          1e9 * run.real_accumulated_time / static_cast<double>(run.iterations);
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
      // The round of the median ratio.
      const Result& floor = results_.at(figure.floor);
      std::vector<std::pair<double, int>> ratios;
      for (const auto& [round, nanoseconds] : measured.nanoseconds) {
        if (floor.nanoseconds.contains(round))
          ratios.emplace_back(nanoseconds / floor.nanoseconds.at(round), round);
      }
      std::ranges::sort(ratios);
      const auto [ratio, round] = ratios[ratios.size() / 2];
      value = ratio;
      std::printf("%14.1f %14.1f %7.2f x", measured.nanoseconds.at(round),
                  floor.nanoseconds.at(round), value);
    } else {
      value = measured.counters.at(figure.counter);
      std::printf("%37g  ", value);
    }
    std::printf("%8g%s\n", figure.limit, value <= figure.limit ? "" : "  OVER");
    return value <= figure.limit;
  }

 private:
  struct Result {
    std::map<int, double> nanoseconds;  // By round.
    std::map<std::string, double> counters;
  };

  int round_ = 0;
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

  std::string defaults[] = {"--benchmark_min_time=0.05"};
  std::vector<char*> arguments{argv[0], defaults[0].data()};
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());

  // Each figure is the median of its rounds.
  constexpr int ROUNDS = 9;
  bench::Results results;
  for (int round = 0; round < ROUNDS; ++round) {
    results.startRound();
    benchmark::RunSpecifiedBenchmarks(&results);
  }

  std::printf("%-58s%14s %14s %9s%8s\n", "", "ns", "floor, ns", "figure", "limit");
  bool withinLimits = true;
  for (const bench::Figure& figure : bench::figures()) withinLimits &= results.print(figure);
  return withinLimits ? EXIT_SUCCESS : EXIT_FAILURE;
}
