#include "stats/tally.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace stats {

#if defined(__x86_64__)

bool CpuHasAvx2() {
  // The compiler's check also requires the system to save the 256-bit
  // registers. The explicit init makes it safe during static initialisation.
  // tally_avx2.cpp may also use POPCNT, which every AVX2 CPU has.
  static const bool hasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("popcnt") != 0;
  }();
  return hasAvx2;
}

namespace {

// CPUID leaf 7's feature bits (sub-leaf 0) and XCR0's state bits.
constexpr unsigned kEbxAvx512F = 1u << 16;
constexpr unsigned kEbxBmi1 = 1u << 3;
constexpr unsigned kEbxAvx512Bw = 1u << 30;
constexpr unsigned kEcxAvx512Vbmi = 1u << 1;
constexpr unsigned kEcxGfni = 1u << 8;
constexpr unsigned kEcxAvx512Bitalg = 1u << 12;
constexpr unsigned kXcr0SseAvx = 0x6;   // XMM and YMM state
constexpr unsigned kXcr0Avx512 = 0xE0;  // opmask, upper ZMM halves, ZMM16..31

// XCR0, what the system saves on a context switch. Only called where CPUID
// says the system enabled XGETBV (OSXSAVE).
unsigned long long EnabledStates() {
  unsigned low = 0, high = 0;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return static_cast<unsigned long long>(high) << 32 | low;
}

bool HasAvx512() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return false;
  if ((ecx & bit_OSXSAVE) == 0 || (ecx & bit_POPCNT) == 0) return false;
  if ((EnabledStates() & (kXcr0SseAvx | kXcr0Avx512)) != (kXcr0SseAvx | kXcr0Avx512)) return false;
  if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0) return false;
  constexpr unsigned kEbx = kEbxAvx512F | kEbxAvx512Bw | kEbxBmi1;
  constexpr unsigned kEcx = kEcxAvx512Vbmi | kEcxGfni | kEcxAvx512Bitalg;
  return (ebx & kEbx) == kEbx && (ecx & kEcx) == kEcx;
}

}  // namespace

bool CpuHasAvx512() {
  static const bool hasAvx512 = HasAvx512();
  return hasAvx512;
}

void TallySse2(std::u16string_view units, Tally& tally) {
  const std::size_t done = TallyWholeVectorsSse2(units.data(), units.size(), tally);
  TallyTable(units.substr(done), tally);
}

// A last half step goes through SSE2 rather than one unit at a time.
void TallyAvx2(std::u16string_view units, Tally& tally) {
  std::size_t done = TallyWholeVectorsAvx2(units.data(), units.size(), tally);
  done += TallyWholeVectorsSse2(units.data() + done, units.size() - done, tally);
  TallyTable(units.substr(done), tally);
}

void TallyAvx512(std::u16string_view units, Tally& tally) {
  TallyUnitsAvx512(units.data(), units.size(), tally);
}

void TallyFast(std::u16string_view units, Tally& tally) {
  if (CpuHasAvx512()) {
    TallyAvx512(units, tally);
  } else if (CpuHasAvx2()) {
    TallyAvx2(units, tally);
  } else {
    TallySse2(units, tally);
  }
}

#else

void TallyFast(std::u16string_view units, Tally& tally) {
  TallyTable(units, tally);
}

#endif

}  // namespace stats
