// The texts the counting benchmarks run on, the same on every run.
#pragma once

#include <cstddef>
#include <string>

namespace stats::bench {

inline constexpr std::size_t kSampleUnits = 10000;

// Spanish prose as a user would type it: words with ñ and accents, numbers,
// punctuation, single spaces, and a CR LF line break every ~70 units.
std::u16string SpanishLikeText(std::size_t units = kSampleUnits);

// The same shape in plain ASCII letters.
std::u16string AsciiText(std::size_t units = kSampleUnits);

}  // namespace stats::bench
