// The simple upper-case mapping of the Basic Multilingual Plane as generated
// from UnicodeData.txt at build time (see gen/make_upper_table.cpp): only the
// code units whose upper-case form differs from them. Internal to stats/;
// callers use SimpleUpper() from upper_case.h.
#pragma once

#include <cstddef>

namespace stats::detail {

struct UpperPair {
  char16_t unit;
  char16_t upper;
};

extern const UpperPair kUpperPairs[];
extern const std::size_t kUpperPairCount;

}  // namespace stats::detail
