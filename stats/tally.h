// The counting pass behind ContarTexto: raw 64-bit tallies of a text that may
// be fed in pieces, each piece continuing where the last one stopped. A word
// is a maximal run of code units that are not separators (unitClass.h), so a
// word is counted where one starts: at a non-separator that follows a
// separator or the start of the text.
//
// Every pass here gives the counts of the reference pass (reference.h), the
// rules as written, for every input: a test walks all 65536 code units
// through every lane and across block ends, and feeds texts in pieces.
// TallyTable looks each unit up in the class table and adds packed counters;
// the SSE2 and AVX2 passes test classes by comparison, many units at once,
// the AVX-512 pass looks 64 up at once in a table of class bits;
// TallyFast picks the best one the CPU runs. Nothing here saturates but
// ConteoOf.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "stats/conteo.h"

namespace stats {

struct Tally {
  std::uint64_t letters = 0;
  std::uint64_t digits = 0;
  std::uint64_t spaces = 0;
  std::uint64_t breaks = 0;  // carriage returns
  std::uint64_t words = 0;
  bool afterSeparator = true;  // the unit before the next piece separates words (or there is none)

  friend bool operator==(const Tally&, const Tally&) = default;
};

// Where each pass flushes its narrow counters: the table pass every
// kTableBlockUnits units, the SSE2 and AVX2 ones every kVectorBlockSteps steps
// of kSse2StepUnits or kAvx2StepUnits units, the AVX-512 one every
// kAvx512BlockSteps steps of kAvx512StepUnits.
inline constexpr std::size_t kTableBlockUnits = 4095;
inline constexpr std::size_t kVectorBlockSteps = 252;
inline constexpr std::size_t kSse2StepUnits = 16;
inline constexpr std::size_t kAvx2StepUnits = 32;
inline constexpr std::size_t kAvx512BlockSteps = 31;
inline constexpr std::size_t kAvx512StepUnits = 64;

// The packed table pass: one code unit at a time, its class from the class
// table (unitClass.h), all five counts in one word of 12-bit lanes.
void TallyTable(std::u16string_view units, Tally& tally);

// The fastest pass this CPU supports.
void TallyFast(std::u16string_view units, Tally& tally);

// The Conteo of a text of `units` code units with this tally, each count
// saturating at INT32_MAX.
Conteo ConteoOf(const Tally& tally, std::size_t units);

#if defined(__x86_64__)
// The vectorised passes, whole: vectors first (TallyAvx2 ends with an SSE2
// step where half a step is left), the last few units through TallyTable;
// TallyAvx512 reads the last step with masked loads. TallyAvx2 only where
// CpuHasAvx2(), TallyAvx512 only where CpuHasAvx512().
void TallySse2(std::u16string_view units, Tally& tally);
void TallyAvx2(std::u16string_view units, Tally& tally);
void TallyAvx512(std::u16string_view units, Tally& tally);
bool CpuHasAvx2();
// AVX-512 F, BW, VBMI and BITALG, GFNI, BMI1 and POPCNT, and a system that
// saves the mask and 512-bit registers.
bool CpuHasAvx512();

// Their vector parts (tally_vector.h): count the leading whole vectors of
// units[0, count) and return how many units that took.
std::size_t TallyWholeVectorsSse2(const char16_t* units, std::size_t count, Tally& tally);
std::size_t TallyWholeVectorsAvx2(const char16_t* units, std::size_t count, Tally& tally);
// All of units[0, count) (tally_avx512.cpp).
void TallyUnitsAvx512(const char16_t* units, std::size_t count, Tally& tally);
#endif

}  // namespace stats
