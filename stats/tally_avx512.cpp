// The AVX-512 pass: 64 code units a step, each classified by a table lookup
// rather than by comparisons. This file alone is compiled with AVX-512 (F, BW,
// VBMI, BITALG), GFNI, BMI1 and POPCNT, and runs only where CpuHasAvx512().
// Like tally_vector.h, it has internal linkage and calls no standard-library
// inline function, so none of its code can stand in for the rest of the
// program's.
//
// A step narrows two vectors of 32 units to 64 bytes with unsigned
// saturation, as tally_vector.h does: a unit in 0x100..0x7FFF becomes 0xFF and
// one from 0x8000 up 0x00, both counting as nothing and separating nothing.
// Each byte's class is one byte of bits (below), looked up by the byte's low
// seven bits in a table of 128 entries held in two registers (VPERMT2B); an
// affine map of the byte's bit 7 (GF2P8AFFINEQB) then clears what belongs to
// the other half of Latin-1. The counts need no comparison: another affine
// map transposes each 8 class bytes into 8 bytes of one class bit each, and
// VPOPCNTB counts them into byte counters. The separators are bit 7 of the
// class bytes, read into a mask (VPMOVB2M) whose word starts are counted on
// the scalar side.
//
// The table is built from the class of every unit below 0x100 (unit_class.h),
// so it follows the rules; what it cannot say is kept here: the upper half of
// Latin-1 holds no class but letters (Ñ and ñ), and the only units above 0xFF
// that count are the two letters U+0131 and U+017F, looked for in the 16-bit
// units of a block that holds a byte 0xFF (or 0x7F, which shares its entry).
// The tests prove this pass equal to the reference pass for every unit.
#include <immintrin.h>

#include "stats/tally.h"
#include "stats/unit_class.h"
#include "stats/word_starts.h"

namespace stats {
namespace {

static_assert(kAvx512StepUnits == kMaskUnits);
// A step adds up to 8 to each byte counter.
static_assert(kAvx512BlockSteps * 8 <= 255);

// The bits of a class byte, each one class; a step's counts are the number
// of bytes with each bit set.
constexpr int kLetterBit = 0;       // 'A'..'Z', 'a'..'z' below 0x80
constexpr int kDigitBit = 1;        // '0'..'9'
constexpr int kSpaceBit = 2;        // U+0020
constexpr int kReturnBit = 3;       // CR
constexpr int kUpperLetterBit = 4;  // the letters from 0x80 up, at their low seven bits' entry
constexpr int kMaybeWideBit = 5;    // 0x7F, the entry of 0xFF, where the units above 0xFF narrow
constexpr int kSeparatorBit = 7;    // space, CR, LF: the sign bit, for VPMOVB2M

constexpr std::uint8_t Bit(int bit) {
  return static_cast<std::uint8_t>(1u << bit);
}

// What of an entry holds for a byte below 0x80 and for one from 0x80 up.
constexpr std::uint8_t kKeptBelow = 0xFF ^ Bit(kUpperLetterBit);
constexpr std::uint8_t kKeptAbove = Bit(kUpperLetterBit) | Bit(kMaybeWideBit);

// The matrix of GF2P8AFFINEQB that gives bit i of each byte the byte's bit 7
// wherever `bits` has bit i: byte 7 - i of the matrix selects bit i's inputs.
constexpr long long BitSevenInto(std::uint8_t bits) {
  unsigned long long matrix = 0;
  for (int i = 0; i < 8; ++i) {
    if ((bits >> i & 1) != 0) matrix |= 0x80ull << 8 * (7 - i);
  }
  return static_cast<long long>(matrix);
}

// As data of GF2P8AFFINEQB with 8 class bytes as the matrix, byte i of this
// gives back bit i of each of the 8 (in reverse order): the transpose.
constexpr long long kTransposeBits = 0x8040201008040201;

struct ClassTable128 {
  std::uint8_t entries[128];
};

std::uint8_t BitsOf(UnitClass unitClass) {
  switch (unitClass) {
    case UnitClass::Letter:
      return Bit(kLetterBit);
    case UnitClass::Digit:
      return Bit(kDigitBit);
    case UnitClass::Space:
      return Bit(kSpaceBit) | Bit(kSeparatorBit);
    case UnitClass::CarriageReturn:
      return Bit(kReturnBit) | Bit(kSeparatorBit);
    case UnitClass::LineFeed:
      return Bit(kSeparatorBit);
    case UnitClass::Other:
      break;
  }
  return 0;
}

ClassTable128 BuildClassTable128() {
  ClassTable128 table{};
  for (unsigned unit = 0; unit < 0x100; ++unit) {
    const UnitClass unitClass = ClassOf(static_cast<char16_t>(unit));
    std::uint8_t& entry = table.entries[unit & 0x7F];
    if (unit < 0x80) {
      entry |= BitsOf(unitClass);
    } else if (unitClass == UnitClass::Letter) {
      entry |= Bit(kUpperLetterBit);
    }
  }
  table.entries[0x7F] |= Bit(kMaybeWideBit);
  return table;
}

__m512i Load(const char16_t* units) {
  return _mm512_loadu_si512(units);
}

// The first `count` (below 32) units, zeros after them; nothing past them is read.
__m512i LoadFirst(const char16_t* units, std::size_t count) {
  return _mm512_maskz_loadu_epi16(static_cast<__mmask32>((1u << count) - 1), units);
}

// The packs work within 128-bit quarters: byte quarter q holds units 8q..8q+7
// of the first vector, then those of the second; a permutation of the eight
// quarters puts them back in text order.
__m512i Narrow(__m512i low, __m512i high) {
  const __m512i inQuarters = _mm512_packus_epi16(low, high);
  return _mm512_maskz_permutexvar_epi64(0xFF, _mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7),
                                        inQuarters);
}

// How many of `count` units are U+0131 or U+017F.
std::uint64_t WideLetters(const char16_t* units, std::size_t count) {
  std::uint64_t letters = 0;
  for (std::size_t done = 0; done < count; done += 32) {
    const std::size_t left = count - done;
    const __m512i loaded = left >= 32 ? Load(units + done) : LoadFirst(units + done, left);
    const __mmask32 wide = _mm512_cmpeq_epi16_mask(loaded, _mm512_set1_epi16(0x131)) |
                           _mm512_cmpeq_epi16_mask(loaded, _mm512_set1_epi16(0x17F));
    letters += static_cast<std::uint64_t>(__builtin_popcount(wide));
  }
  return letters;
}

// The counts of one block of at most kAvx512BlockSteps steps.
class BlockCounters {
 public:
  BlockCounters(__m512i tableLow, __m512i tableHigh) : tableLow_(tableLow), tableHigh_(tableHigh) {}

  // Counts the classes of one step of 64 units and returns its separators,
  // bit i for unit i.
  std::uint64_t Step(__m512i lowUnits, __m512i highUnits) {
    const __m512i bytes = Narrow(lowUnits, highUnits);
    const __m512i entries = _mm512_permutex2var_epi8(tableLow_, bytes, tableHigh_);
    const __m512i kept = _mm512_gf2p8affine_epi64_epi8(
        bytes, _mm512_set1_epi64(BitSevenInto(kKeptBelow ^ kKeptAbove)), kKeptBelow);
    const __m512i classes = _mm512_and_si512(entries, kept);
    const __m512i bitsByClass =
        _mm512_gf2p8affine_epi64_epi8(_mm512_set1_epi64(kTransposeBits), classes, 0);
    counters_ = _mm512_add_epi8(counters_, _mm512_popcnt_epi8(bitsByClass));
    return _mm512_movepi8_mask(classes);
  }

  // Adds the block's counts to `tally`; `units` are the block's units, read
  // again only when it may hold a wide letter.
  void AddTo(Tally& tally, const char16_t* units, std::size_t count) const {
    // counters_ byte 8q + b counts bit b among bytes 8q..8q+7 of every step;
    // gathered as byte 8b + q, each bit's eight counters sum into one qword.
    static constexpr std::uint8_t kByBit[64] = {
        0,  8,  16, 24, 32, 40, 48, 56, 1,  9,  17, 25, 33, 41, 49, 57, 2,  10, 18, 26, 34, 42,
        50, 58, 3,  11, 19, 27, 35, 43, 51, 59, 4,  12, 20, 28, 36, 44, 52, 60, 5,  13, 21, 29,
        37, 45, 53, 61, 6,  14, 22, 30, 38, 46, 54, 62, 7,  15, 23, 31, 39, 47, 55, 63};
    const __m512i byBit =
        _mm512_maskz_permutexvar_epi8(~__mmask64{0}, _mm512_loadu_si512(kByBit), counters_);
    std::uint64_t sums[8];
    _mm512_storeu_si512(sums, _mm512_sad_epu8(byBit, _mm512_setzero_si512()));
    tally.letters += sums[kLetterBit] + sums[kUpperLetterBit];
    tally.digits += sums[kDigitBit];
    tally.spaces += sums[kSpaceBit];
    tally.breaks += sums[kReturnBit];
    if (sums[kMaybeWideBit] != 0) tally.letters += WideLetters(units, count);
  }

 private:
  __m512i tableLow_, tableHigh_;
  __m512i counters_ = _mm512_setzero_si512();
};

}  // namespace

void TallyUnitsAvx512(const char16_t* units, std::size_t count, Tally& tally) {
  static const ClassTable128 table = BuildClassTable128();
  const __m512i tableLow = _mm512_loadu_si512(table.entries);
  const __m512i tableHigh = _mm512_loadu_si512(table.entries + 64);
  constexpr std::size_t kBlockUnits = kAvx512BlockSteps * kAvx512StepUnits;
  std::uint64_t previousSeparates = tally.afterSeparator ? 1 : 0;
  std::uint64_t words = 0;

  for (std::size_t blockStart = 0; blockStart < count; blockStart += kBlockUnits) {
    const char16_t* block = units + blockStart;
    const std::size_t blockCount =
        count - blockStart < kBlockUnits ? count - blockStart : kBlockUnits;
    BlockCounters counters(tableLow, tableHigh);
    std::size_t done = 0;
    for (; done + kAvx512StepUnits <= blockCount; done += kAvx512StepUnits) {
      const std::uint64_t separators = counters.Step(Load(block + done), Load(block + done + 32));
      words += WordStarts(separators, kAvx512StepUnits, previousSeparates);
    }
    if (done < blockCount) {  // the text's last units, fewer than a step
      const std::size_t left = blockCount - done;
      const __m512i lowUnits = left >= 32 ? Load(block + done) : LoadFirst(block + done, left);
      const __m512i highUnits =
          left > 32 ? LoadFirst(block + done + 32, left - 32) : _mm512_setzero_si512();
      const std::uint64_t separators = counters.Step(lowUnits, highUnits);
      words += WordStarts(separators, left, previousSeparates);
    }
    counters.AddTo(tally, block, blockCount);
  }
  tally.words += words;
  if (count > 0) tally.afterSeparator = previousSeparates != 0;
}

}  // namespace stats
