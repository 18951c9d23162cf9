// The main window's benchmarks run real windows in-process on the offscreen
// platform, so they need the platform's application before they start.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/application.h"
#include "res/program_info.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::Application application(argc, argv, res::ProgramInfo());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
