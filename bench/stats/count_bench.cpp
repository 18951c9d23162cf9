// ContarTexto, its counting passes one by one, the step-by-step reference and
// memcpy on the same 10000-unit buffers; main.cpp prints each one's speed as
// a share of memcpy's. ContarTexto takes the AVX-512 pass where the CPU has it, else AVX2.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "sample_texts.h"
#include "stats/conteo.h"
#include "stats/reference.h"
#include "stats/tally.h"

namespace stats::bench {
namespace {

enum class Sample { kSpanish, kRandomSpanish, kAscii };

const std::u16string& TextOf(Sample sample) {
  static const std::u16string spanish = SpanishLikeText();
  static const std::u16string random_spanish = RandomSpanishText();
  static const std::u16string ascii = AsciiText();
  switch (sample) {
    case Sample::kSpanish:
      return spanish;
    case Sample::kRandomSpanish:
      return random_spanish;
    case Sample::kAscii:
      break;
  }
  return ascii;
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
// `runs` says whether this CPU has the pass's instructions.
void BM_Pass(benchmark::State& state, void (*pass)(std::u16string_view, Tally&), bool (*runs)(),
             Sample sample) {
  if (!runs()) {
    state.SkipWithError("the CPU lacks this pass's instructions");
    return;
  }
  const std::u16string& text = TextOf(sample);
  for (auto _ : state) {
    Tally tally;
    pass(text, tally);
    benchmark::DoNotOptimize(tally);
  }
  SetUnitCounters(state, text.size());
}

bool Always() {
  return true;
}

// The floor: memcpy of the same bytes between buffers aligned to a cache
// line. Its speed depends on where the buffers lie (on the machine of
// docs/performance.md, from 146 to 208 ns for 20000 bytes as their offsets
// change), so both are placed where it is fastest.
void BM_Memcpy(benchmark::State& state) {
  const std::u16string& text = TextOf(Sample::kSpanish);
  alignas(64) static char16_t source[kSampleUnits];
  alignas(64) static char16_t copy[kSampleUnits];
  std::memcpy(source, text.data(), sizeof source);
  for (auto _ : state) {
    std::memcpy(copy, source, sizeof copy);
    benchmark::DoNotOptimize(copy);
    benchmark::ClobberMemory();
  }
  SetUnitCounters(state, kSampleUnits);
}

BENCHMARK_CAPTURE(BM_ContarTexto, spanish, Sample::kSpanish);
BENCHMARK_CAPTURE(BM_ContarTexto, random_spanish, Sample::kRandomSpanish);
BENCHMARK_CAPTURE(BM_ContarTexto, ascii, Sample::kAscii);
BENCHMARK_CAPTURE(BM_Reference, spanish, Sample::kSpanish);
BENCHMARK_CAPTURE(BM_Reference, random_spanish, Sample::kRandomSpanish);
BENCHMARK_CAPTURE(BM_Reference, ascii, Sample::kAscii);
BENCHMARK_CAPTURE(BM_Pass, table_spanish, TallyTable, Always, Sample::kSpanish);
BENCHMARK_CAPTURE(BM_Pass, table_random_spanish, TallyTable, Always, Sample::kRandomSpanish);
BENCHMARK_CAPTURE(BM_Pass, table_ascii, TallyTable, Always, Sample::kAscii);
#if defined(__x86_64__)
BENCHMARK_CAPTURE(BM_Pass, sse2_spanish, TallySse2, Always, Sample::kSpanish);
BENCHMARK_CAPTURE(BM_Pass, sse2_random_spanish, TallySse2, Always, Sample::kRandomSpanish);
BENCHMARK_CAPTURE(BM_Pass, sse2_ascii, TallySse2, Always, Sample::kAscii);
BENCHMARK_CAPTURE(BM_Pass, avx2_spanish, TallyAvx2, CpuHasAvx2, Sample::kSpanish);
BENCHMARK_CAPTURE(BM_Pass, avx2_random_spanish, TallyAvx2, CpuHasAvx2, Sample::kRandomSpanish);
BENCHMARK_CAPTURE(BM_Pass, avx512_spanish, TallyAvx512, CpuHasAvx512, Sample::kSpanish);
BENCHMARK_CAPTURE(BM_Pass, avx512_random_spanish, TallyAvx512, CpuHasAvx512,
                  Sample::kRandomSpanish);
#endif
BENCHMARK(BM_Memcpy);

}  // namespace
}  // namespace stats::bench
