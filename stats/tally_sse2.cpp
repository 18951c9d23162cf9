// The vectorised pass on SSE2, which every x86-64 CPU has.
#include <emmintrin.h>

#include "stats/tally_vector.h"

namespace stats {
namespace {

struct Sse2 {
  using V = __m128i;
  static constexpr std::size_t kStepUnits = kSse2StepUnits;  // two vectors of units

  static V Load(const char16_t* units) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
  }
  static V Splat8(int value) { return _mm_set1_epi8(static_cast<char>(value)); }
  static V Splat16(int value) { return _mm_set1_epi16(static_cast<short>(value)); }
  static V Or(V a, V b) { return _mm_or_si128(a, b); }
  static V Add8(V a, V b) { return _mm_add_epi8(a, b); }
  static V Sub8(V a, V b) { return _mm_sub_epi8(a, b); }
  static V Max8(V a, V b) { return _mm_max_epu8(a, b); }  // unsigned
  static V Equal8(V a, V b) { return _mm_cmpeq_epi8(a, b); }
  static V Greater8(V a, V b) { return _mm_cmpgt_epi8(a, b); }  // signed
  static V Equal16(V a, V b) { return _mm_cmpeq_epi16(a, b); }

  // 16 units to 16 bytes, in order, saturating as tally_vector.h describes.
  static V Narrow(V low, V high) { return _mm_packus_epi16(low, high); }
  // 16-bit masks (0 or -1) to byte masks, in order.
  static V NarrowMasks(V low, V high) { return _mm_packs_epi16(low, high); }
  static std::uint64_t InTextOrder(std::uint64_t bits) { return bits; }  // already

  // Space, CR and LF, given the first two.
  static V Separators(V b, V space, V carriageReturn) {
    return Or(Or(space, carriageReturn), Equal8(b, Splat8('\n')));
  }
  // One bit per byte mask, bit i for byte i.
  static std::uint64_t Bits(V mask) { return static_cast<unsigned>(_mm_movemask_epi8(mask)); }

  static std::uint64_t SumBytes(V v) {
    const V sums = _mm_sad_epu8(v, _mm_setzero_si128());  // two 64-bit halves
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums)) +
           static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
  }
};

}  // namespace

std::size_t TallyWholeVectorsSse2(const char16_t* units, std::size_t count, Tally& tally) {
  return TallyWholeSteps<Sse2>(units, count, tally);
}

}  // namespace stats
