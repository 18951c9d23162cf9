// What undo holds after rounds of a 25 M-unit (50 MB) paste and emptying the
// text ("Limpiar"), on the editing core with its own budget: the units kept,
// the steps, and the process's peak resident memory (the pasted text itself,
// 50 MB, included).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "platform/text/text_editing.h"

namespace {

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

void EightRoundsOfPasteAndEmpty(benchmark::State& state) {
  const std::u16string pasted(25'000'000, u'x');
  for (auto _ : state) {
    platform::text::TextEditing editing;
    for (int round = 0; round < 8; ++round) {
      editing.paste(pasted);
      editing.setAll(u"");
    }
    state.counters["undo_units"] = static_cast<double>(editing.history().unitsHeld());
    state.counters["undo_steps"] = static_cast<double>(editing.history().undoSteps());
  }
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

BENCHMARK(EightRoundsOfPasteAndEmpty)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
