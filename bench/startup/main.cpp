// One executable, two roles: run as
//   startup_bench --floor WINDOWS WIDTH HEIGHT [dressed]
// it is the floor program (plain windows of the toolkit); otherwise it starts
// its own X server and runs the benchmarks, which start the program and the
// floor side by side.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <string_view>

#include "desktop.h"
#include "floor.h"

int main(int argc, char** argv) {
  if (argc >= 5 && std::string_view(argv[1]) == "--floor") {
    const startupbench::Floor floor{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                                    argc >= 6 && std::string_view(argv[5]) == "dressed"};
    return startupbench::RunFloor(argc, argv, floor);
  }

  // No window manager: nothing but the measured program draws on the screen.
  desktop::Desktop desktop(desktop::Desktop::Manager::kNone, /*blackRoot=*/true);
  // The benchmarks read the screen through the toolkit, as one more client.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  QGuiApplication screenReader(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
