/*
 * Looks up each unit's class, adds that class's step to a packed word of counters and counts word
 * starts beside it. Each block's lanes are unpacked into the tally before they can overflow, and
 * the separator flag kept there lets a word span blocks or calls without counting twice.
 */
#include <algorithm>
#include <array>
#include <cstddef>

#include "stats/tally.h"
#include "stats/unit_class.h"

namespace stats {
namespace {

// Four 16-bit counters packed in one word: letters, digits, spaces, breaks.
// A block of at most 65535 units cannot overflow a lane.
constexpr std::size_t kBlockUnits = 0xFFFF;
constexpr int kLaneBits = 16;
constexpr std::uint64_t kLaneMask = 0xFFFF;

// Indexed by the numeric value of UnitClass, so the entries must keep that enum's order.
constexpr std::array<std::uint64_t, 6> kLaneStep = {
    0,                                  // kOther
    std::uint64_t{1} << 0,              // kLetter
    std::uint64_t{1} << kLaneBits,      // kDigit
    std::uint64_t{1} << 2 * kLaneBits,  // kSpace
    std::uint64_t{1} << 3 * kLaneBits,  // kCarriageReturn
    0,                                  // kLineFeed
};

void AddLanes(std::uint64_t packed, Tally& tally) {
  tally.letters += packed & kLaneMask;
  tally.digits += packed >> kLaneBits & kLaneMask;
  tally.spaces += packed >> 2 * kLaneBits & kLaneMask;
  tally.breaks += packed >> 3 * kLaneBits & kLaneMask;
}

}  // namespace

void TallyPlain(std::u16string_view units, Tally& tally) {
  const ClassTable& table = GetClassTable();
  std::size_t pos = 0;
  while (pos < units.size()) {
    const std::size_t block_end = std::min(units.size(), pos + kBlockUnits);
    std::uint64_t packed = 0;
    std::uint64_t words = 0;
    bool after_separator = tally.after_separator;
    for (; pos < block_end; ++pos) {
      const UnitClass unit_class = table[units[pos]];
      const bool separator = IsSeparator(unit_class);
      packed += kLaneStep[static_cast<std::size_t>(unit_class)];
      // For "a b" at the start of a text this adds 1, 0, 1: two words.
      words += after_separator && !separator;
      after_separator = separator;
    }
    AddLanes(packed, tally);
    tally.words += words;
    // Empty input never gets here, so the flag keeps its earlier value.
    tally.after_separator = after_separator;
  }
}

}  // namespace stats
