/*
 * Classifies a UTF-16 code unit by upper-casing it and testing the result against fixed values,
 * and fills the lookup table through that same function, so both give the same answer.
 */
#include "stats/unit_class.h"

#include <cstddef>

#include "stats/upper_case.h"

namespace stats {
namespace {

constexpr char16_t kCapitalEnye = u'\u00D1';  // 'Ñ'

// Expects a unit already upper-cased: u'a' passed here directly would come out as Other.
UnitClass ClassOfUpper(char16_t upper) {
  if ((upper >= u'A' && upper <= u'Z') || upper == kCapitalEnye) return UnitClass::Letter;
  if (upper >= u'0' && upper <= u'9') return UnitClass::Digit;
  if (upper == u' ') return UnitClass::Space;
  if (upper == u'\r') return UnitClass::CarriageReturn;
  if (upper == u'\n') return UnitClass::LineFeed;
  return UnitClass::Other;
}

ClassTable BuildClassTable() {
  ClassTable table{};
  // The counter is wider than char16_t, which would wrap from 0xFFFF to 0 and loop forever.
  for (std::size_t unit = 0; unit < table.size(); ++unit) {
    table[unit] = ClassOf(static_cast<char16_t>(unit));
  }
  return table;
}

}  // namespace

UnitClass ClassOf(char16_t unit) {
  return ClassOfUpper(SimpleUpper(unit));
}

const ClassTable& GetClassTable() {
  static const ClassTable table = BuildClassTable();
  return table;
}

}  // namespace stats
