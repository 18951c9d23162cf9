// The vectorised pass on AVX2. This file alone is compiled with -mavx2 and
// runs only where the CPU reports AVX2 (see tally_fast.cpp).
#include <immintrin.h>

#include "stats/tally_vector.h"

namespace stats {
namespace {

struct Avx2 {
  using V = __m256i;
  static constexpr std::size_t kStepUnits = kAvx2StepUnits;  // two vectors of units

  static V Load(const char16_t* units) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units));
  }
  static V Splat8(int value) { return _mm256_set1_epi8(static_cast<char>(value)); }
  static V Splat16(int value) { return _mm256_set1_epi16(static_cast<short>(value)); }
  static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  static V Add8(V a, V b) { return _mm256_add_epi8(a, b); }
  static V Sub8(V a, V b) { return _mm256_sub_epi8(a, b); }
  static V Max8(V a, V b) { return _mm256_max_epu8(a, b); }  // unsigned
  static V Equal8(V a, V b) { return _mm256_cmpeq_epi8(a, b); }
  static V Greater8(V a, V b) { return _mm256_cmpgt_epi8(a, b); }  // signed
  static V Equal16(V a, V b) { return _mm256_cmpeq_epi16(a, b); }

  // The packs work within 128-bit halves: the bytes hold the units in the
  // order low.0, high.0, low.1, high.1 of quarters. Only the separators need
  // text order, and they get it as bits (InTextOrder).
  static V Narrow(V low, V high) { return _mm256_packus_epi16(low, high); }
  static V NarrowMasks(V low, V high) { return _mm256_packs_epi16(low, high); }
  // The bits of one or two steps' bytes, in text order: swaps bytes 1 and 2
  // of each 32-bit half.
  static std::uint64_t InTextOrder(std::uint64_t bits) {
    const std::uint64_t swapped = (bits ^ bits >> 8) & 0x0000FF000000FF00;
    return bits ^ swapped ^ swapped << 8;
  }

  // Space, CR and LF, given the first two: each of them is the only one
  // with its low nibble, so looking the nibble up gives back the byte exactly
  // for the three (the shuffle gives 0 for bytes from 0x80 up).
  static V Separators(V b, V, V) {
    const V byLowNibble = _mm256_setr_epi8(' ', 0, 0, 0, 0, 0, 0, 0, 0, 0, '\n', 0, 0, '\r', 0, 0,
                                           ' ', 0, 0, 0, 0, 0, 0, 0, 0, 0, '\n', 0, 0, '\r', 0, 0);
    return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(byLowNibble, b), b);
  }
  // One bit per byte mask, bit i for byte i.
  static std::uint64_t Bits(V mask) { return static_cast<unsigned>(_mm256_movemask_epi8(mask)); }

  static std::uint64_t SumBytes(V v) {
    const V sums = _mm256_sad_epu8(v, _mm256_setzero_si256());  // four 64-bit quarters
    const __m128i halves =
        _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(halves)) +
           static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(halves, halves)));
  }
};

}  // namespace

std::size_t TallyWholeVectorsAvx2(const char16_t* units, std::size_t count, Tally& tally) {
  return TallyWholeSteps<Avx2>(units, count, tally);
}

}  // namespace stats
