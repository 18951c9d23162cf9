// What one UTF-16 code unit counts as, after upper-casing: the counting rules
// in one place. Only 'A'..'Z' and 'Ñ' are letters, only '0'..'9' are digits,
// only U+0020 is a space, only CR is a line break; space, CR and LF (and
// nothing else: not the tab, not the no-break space) separate words.
// Comparisons are by code-unit value, never by a locale's collation.
#pragma once

#include <array>
#include <cstdint>

namespace stats {

// The three separators come last, so IsSeparator() is one comparison.
enum class UnitClass : std::uint8_t {
  Other,
  Letter,
  Digit,
  Space,
  CarriageReturn,
  LineFeed,
};

constexpr bool IsSeparator(UnitClass unitClass) {
  return unitClass >= UnitClass::Space;
}

// The class of `unit` once upper-cased (SimpleUpper is applied here).
UnitClass ClassOf(char16_t unit);

// ClassOf for every code unit, one byte each, built on first use.
using ClassTable = std::array<UnitClass, 0x10000>;
const ClassTable& GetClassTable();

}  // namespace stats
