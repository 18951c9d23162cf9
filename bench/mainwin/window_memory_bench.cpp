// Memory of main windows, not time: opens many windows with "+" (each counted
// and painted), then closes them all, in three rounds, and reports what one
// window costs and what stays once they are closed. Counters, in KiB: heap in
// use (malloc's own tally, exact) and resident memory (the kernel's; after
// closing, malloc is first asked to hand back what it can), each as the cost
// per open window and as what is left after the first and the third round;
// rss_before is where the rounds start and peak_rss the process's high-water
// mark. A window is opened and closed
// once first, so one-time caches (fonts, glyphs, styles) do not count against
// the windows.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "mainwin/frm_estand.h"
#include "tests/support/driver.h"
#include "tests/support/qt/driver_qt.h"
#include "window_driver.h"

namespace {

struct Memory {
  double heapKiB;
  double rssKiB;
};

Memory Now() {
  const struct mallinfo2 heap = mallinfo2();
  long pages = 0;
  long resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return {static_cast<double>(heap.uordblks + heap.hblkhd) / 1024.0,
          static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0};
}

double PeakRssKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
  }
  return 0;
}

// Lets deferred deletions and paints run, so the figures are settled.
void Settle() {
  driver::RunEventsFor(50);
}

void OpenAndCloseWindows(benchmark::State& state) {
  const auto extra = static_cast<std::size_t>(state.range(0));
  constexpr int kRounds = 3;

  window_driver::OpenWindow();
  window_driver::CloseAllWindows();
  Settle();

  for (auto _ : state) {
    const Memory before = Now();
    Memory lastOpen{};
    Memory lastClosed{};
    for (int round = 0; round < kRounds; ++round) {
      mainwin::frmEstand& first = window_driver::OpenWindow();
      while (window_driver::MainWindows().size() < 1 + extra) first.lblButton(0).onClick();
      for (mainwin::frmEstand* window : window_driver::MainWindows()) {
        window_driver::WaitForCount(*window);
      }
      Settle();
      lastOpen = Now();
      window_driver::CloseAllWindows();
      Settle();
      malloc_trim(0);
      lastClosed = Now();
      if (round == 0) {
        state.counters["heap_left_round1"] = lastClosed.heapKiB - before.heapKiB;
        state.counters["rss_left_round1"] = lastClosed.rssKiB - before.rssKiB;
      }
    }
    const double windows = static_cast<double>(extra + 1);
    state.counters["windows"] = windows;
    state.counters["rss_before"] = before.rssKiB;
    state.counters["heap_per_window"] = (lastOpen.heapKiB - lastClosed.heapKiB) / windows;
    state.counters["rss_per_window"] = (lastOpen.rssKiB - before.rssKiB) / windows;
    state.counters["heap_left_round3"] = lastClosed.heapKiB - before.heapKiB;
    state.counters["rss_left_round3"] = lastClosed.rssKiB - before.rssKiB;
    state.counters["peak_rss"] = PeakRssKiB();
  }
}

BENCHMARK(OpenAndCloseWindows)->Arg(50)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

// One window at a time, as a user opens one with "+" and closes it again,
// many times over: what stays is memory that no open window accounts for.
// After a warm-up of kWarmUpCycles, counters in KiB: heap and resident
// memory added by the measured cycles, in all and per cycle.
void OneWindowOpenedAndClosedAgain(benchmark::State& state) {
  const auto cycles = static_cast<int>(state.range(0));
  constexpr int kWarmUpCycles = 1000;
  mainwin::frmEstand& first = window_driver::OpenWindow();
  const auto cycle = [&first] {
    first.lblButton(0).onClick();
    platform::Form* opened = window_driver::MainWindows().back();
    window_driver::WaitForCount(*window_driver::MainWindows().back());
    opened->Unload();
    driver::WaitForUnloadedForms();
  };
  for (int i = 0; i < kWarmUpCycles; ++i) cycle();
  Settle();
  malloc_trim(0);
  for (auto _ : state) {
    const Memory before = Now();
    for (int i = 0; i < cycles; ++i) cycle();
    Settle();
    malloc_trim(0);
    const Memory after = Now();
    state.counters["rss_before"] = before.rssKiB;
    state.counters["rss_added"] = after.rssKiB - before.rssKiB;
    state.counters["heap_added"] = after.heapKiB - before.heapKiB;
    state.counters["rss_per_cycle"] = (after.rssKiB - before.rssKiB) / cycles;
    state.counters["heap_per_cycle"] = (after.heapKiB - before.heapKiB) / cycles;
  }
  window_driver::CloseAllWindows();
}

BENCHMARK(OneWindowOpenedAndClosedAgain)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
