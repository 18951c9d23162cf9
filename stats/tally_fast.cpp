#include "stats/tally.h"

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

void TallyFast(std::u16string_view units, Tally& tally) {
  if (CpuHasAvx2()) {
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
