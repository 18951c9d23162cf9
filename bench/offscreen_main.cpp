// The main of the benchmarks that drive real windows in-process: they need the
// platform's application before they start, and run under Qt's offscreen
// platform unless told otherwise.
#include <benchmark/benchmark.h>

#include "platform/application.h"
#include "res/program_info.h"
#include "tests/support/qt/driver_qt.h"

int main(int argc, char** argv) {
  driver::qt::UseOffscreenPlatform();
  platform::Application application(argc, argv, res::ProgramInfo());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
