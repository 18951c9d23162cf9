// ContarTexto, its counting passes one by one, the step-by-step reference and
// memcpy on the same 10000-unit buffers; main.cpp prints each one's speed as
// a share of memcpy's. ContarTexto takes the AVX2 pass where the CPU has it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "sample_texts.h"
#include "stats/conteo.h"
#include "stats/reference.h"
#include "stats/tally.h"

namespace stats::bench {
namespace {

enum class Sample { kSpanish, kAscii };

const std::u16string& TextOf(Sample sample) {
  static const std::u16string spanish = SpanishLikeText();
  static const std::u16string ascii = AsciiText();
  return sample == Sample::kSpanish ? spanish : ascii;
}

// Shown as code units per second ("2G/s" is 2 units/ns); main.cpp also
// prints units per ns.
void SetUnitCounters(benchmark::State& state, std::size_t units) {
  state.counters["units"] =
      benchmark::Counter(static_cast<double>(units), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["units_per_call"] = static_cast<double>(units);
}

void BM_ContarTexto(benchmark::State& state, Sample sample) {
  const std::u16string& text = TextOf(sample);
  for (auto _ : state) benchmark::DoNotOptimize(ContarTexto(text));
  SetUnitCounters(state, text.size());
}

void BM_Reference(benchmark::State& state, Sample sample) {
  const std::u16string& text = TextOf(sample);
  for (auto _ : state) benchmark::DoNotOptimize(reference::ContarTexto(text));
  SetUnitCounters(state, text.size());
}

// Each counting pass alone, to show what the dispatch in ContarTexto buys.
void BM_Pass(benchmark::State& state, void (*pass)(std::u16string_view, Tally&), Sample sample) {
  const std::u16string& text = TextOf(sample);
  for (auto _ : state) {
    Tally tally;
    pass(text, tally);
    benchmark::DoNotOptimize(tally);
  }
  SetUnitCounters(state, text.size());
}

void BM_Memcpy(benchmark::State& state) {
  const std::u16string& text = TextOf(Sample::kSpanish);
  std::u16string copy(text.size(), u'\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), text.data(), text.size() * sizeof(char16_t));
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  SetUnitCounters(state, text.size());
}

BENCHMARK_CAPTURE(BM_ContarTexto, spanish, Sample::kSpanish);
BENCHMARK_CAPTURE(BM_ContarTexto, ascii, Sample::kAscii);
BENCHMARK_CAPTURE(BM_Reference, spanish, Sample::kSpanish);
BENCHMARK_CAPTURE(BM_Reference, ascii, Sample::kAscii);
BENCHMARK_CAPTURE(BM_Pass, table_spanish, TallyTable, Sample::kSpanish);
BENCHMARK_CAPTURE(BM_Pass, table_ascii, TallyTable, Sample::kAscii);
#if defined(__x86_64__)
BENCHMARK_CAPTURE(BM_Pass, sse2_spanish, TallySse2, Sample::kSpanish);
BENCHMARK_CAPTURE(BM_Pass, sse2_ascii, TallySse2, Sample::kAscii);
#endif
BENCHMARK(BM_Memcpy);

}  // namespace
}  // namespace stats::bench
