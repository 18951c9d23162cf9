/*
 * Expands a list of exceptional pairs into a full 65,536-entry table on the first call, so later
 * calls are one array read.
 */
#include "stats/upper_case.h"

#include <array>
#include <cstddef>

#include "stats/upper_case_data.h"

namespace stats {
namespace {

using UpperTable = std::array<char16_t, 0x10000>;

UpperTable BuildUpperTable() {
  UpperTable table{};
  // Identity comes first; the pairs then overwrite their own entries.
  for (std::size_t unit = 0; unit < table.size(); ++unit) table[unit] = static_cast<char16_t>(unit);
  for (std::size_t i = 0; i < detail::kUpperPairCount; ++i) {
    table[detail::kUpperPairs[i].unit] = detail::kUpperPairs[i].upper;
  }
  return table;
}

}  // namespace

char16_t SimpleUpper(char16_t unit) {
  static const UpperTable table = BuildUpperTable();
  return table[unit];
}

}  // namespace stats
