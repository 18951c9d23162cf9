// The packed table pass: each unit's class from the class table, and what it
// adds (its class count, and a word start after a separator) from one table
// indexed by the classes of the unit and the one before it.
#include <algorithm>
#include <array>
#include <cstddef>

#include "stats/tally.h"
#include "stats/unit_class.h"

namespace stats {
namespace {

// Five 12-bit counters packed in one word: letters, digits, spaces, breaks,
// word starts. Each grows by at most one per unit, so a block cannot
// overflow a lane.
constexpr int kLaneBits = 12;
constexpr std::uint64_t kLaneMask = (std::uint64_t{1} << kLaneBits) - 1;
static_assert(kTableBlockUnits <= kLaneMask);
enum class Lane { Letter, Digit, Space, Break, Word };

constexpr std::uint64_t One(Lane lane) {
  return std::uint64_t{1} << kLaneBits * static_cast<int>(lane);
}

constexpr std::uint64_t ClassStep(UnitClass unitClass) {
  switch (unitClass) {
    case UnitClass::Letter:
      return One(Lane::Letter);
    case UnitClass::Digit:
      return One(Lane::Digit);
    case UnitClass::Space:
      return One(Lane::Space);
    case UnitClass::CarriageReturn:
      return One(Lane::Break);
    default:
      return 0;
  }
}

// What one unit adds, given its class and the class of the unit before it:
// its class count, and a word start where a non-separator follows a
// separator. Indexed by previous * kClassSlots + current, so the loop looks
// up both rules at once.
constexpr std::size_t kClassSlots = 8;
constexpr auto kSteps = [] {
  std::array<std::uint64_t, kClassSlots * kClassSlots> steps{};
  for (std::size_t previous = 0; previous < kClassSlots; ++previous) {
    for (std::size_t current = 0; current < kClassSlots; ++current) {
      const auto before = static_cast<UnitClass>(previous);
      const auto now = static_cast<UnitClass>(current);
      const bool startsWord = IsSeparator(before) && !IsSeparator(now);
      steps[previous * kClassSlots + current] = ClassStep(now) + (startsWord ? One(Lane::Word) : 0);
    }
  }
  return steps;
}();

std::uint64_t LaneOf(std::uint64_t packed, Lane lane) {
  return packed >> kLaneBits * static_cast<int>(lane) & kLaneMask;
}

}  // namespace

void TallyTable(std::u16string_view units, Tally& tally) {
  const ClassTable& table = GetClassTable();
  // Any separator class stands for "after a separator" at the start.
  auto previous =
      static_cast<std::size_t>(tally.afterSeparator ? UnitClass::Space : UnitClass::Other);
  for (std::size_t pos = 0; pos < units.size();) {
    const std::size_t blockEnd = std::min(units.size(), pos + kTableBlockUnits);
    std::uint64_t packed = 0;
#pragma GCC unroll 4
    for (; pos < blockEnd; ++pos) {
      const auto current = static_cast<std::size_t>(table[units[pos]]);
      packed += kSteps[previous * kClassSlots + current];
      previous = current;
    }
    tally.letters += LaneOf(packed, Lane::Letter);
    tally.digits += LaneOf(packed, Lane::Digit);
    tally.spaces += LaneOf(packed, Lane::Space);
    tally.breaks += LaneOf(packed, Lane::Break);
    tally.words += LaneOf(packed, Lane::Word);
  }
  tally.afterSeparator = IsSeparator(static_cast<UnitClass>(previous));
}

}  // namespace stats
