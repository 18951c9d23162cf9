// Word starts from a bit mask of separators, for the vectorised passes
// (tally_vector.h, tally_avx512.cpp). Internal linkage and no
// standard-library call: those files are compiled for instruction sets the
// rest of the program may not run.
#pragma once

#include <cstddef>
#include <cstdint>

namespace stats {
namespace {

constexpr std::size_t kMaskUnits = 64;  // units per separator mask

// The word starts among `count` units (1..64) whose separators are the bits
// of `separators`, bit i for unit i: the non-separators whose previous unit
// separates. `previous` is 1 when the unit before them separates, and becomes
// that of their last unit.
inline std::uint64_t WordStarts(std::uint64_t separators, std::size_t count,
                                std::uint64_t& previous) {
  const std::uint64_t units = ~std::uint64_t{0} >> (kMaskUnits - count);
  const std::uint64_t afterSeparator = separators << 1 | previous;
  previous = separators >> (count - 1) & 1;
  return static_cast<std::uint64_t>(__builtin_popcountll(afterSeparator & ~separators & units));
}

}  // namespace
}  // namespace stats
