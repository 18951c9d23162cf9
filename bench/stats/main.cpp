// Runs the counting benchmarks as usual, then prints each one's code units per
// nanosecond and its speed as a share of memcpy's over the same buffer
// (1.0 = as fast as memcpy). Every benchmark sets "units_per_call". With
// --benchmark_repetitions the table shows the medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kFloorName = "BM_Memcpy";

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if ((run.run_type != Run::RT_Iteration && !median) || run.iterations == 0) continue;
      const auto units = run.counters.find("units_per_call");
      // An aggregate's accumulated time is that of one repetition.
      results_.push_back({run.benchmark_name(), run.run_name.function_name, median,
                          run.real_accumulated_time / static_cast<double>(run.iterations),
                          units == run.counters.end() ? 0.0 : units->second.value});
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() const {
    bool medians = false;
    for (const Result& result : results_) medians = medians || result.median;
    double floor = 0;
    for (const Result& result : results_) {
      if (result.median == medians && result.function == kFloorName) floor = result.seconds;
    }
    if (floor <= 0) return;
    std::printf("\n%-32s %12s %10s %14s\n", "benchmark", "us per call", "units/ns", "speed/memcpy");
    for (const Result& result : results_) {
      if (result.median != medians) continue;
      std::printf("%-32s %12.3f %10.3f %14.3f\n", result.name.c_str(), result.seconds * 1e6,
                  result.units / (result.seconds * 1e9), floor / result.seconds);
    }
  }

 private:
  struct Result {
    std::string name;
    std::string function;  // the benchmark's function, without arguments
    bool median;           // a median of repetitions, not one run
    double seconds;        // real time per call
    double units;          // code units per call
  };
  std::vector<Result> results_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
