// One executable, two roles: run with --bare-window N it is the floor program
// (N plain windows of the toolkit); otherwise it starts its own X server and
// runs the benchmarks, which start the program and the floor side by side.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <string_view>

#include "bare_window.h"
#include "x_server.h"

int main(int argc, char** argv) {
  if (argc >= 3 && std::string_view(argv[1]) == "--bare-window")
    return startupbench::RunBareWindows(argc, argv, std::atoi(argv[2]));

  startupbench::XServer server;
  // The benchmarks read the screen through the toolkit, as one more client.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  QGuiApplication screenReader(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
