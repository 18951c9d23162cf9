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

// Random words rather than a fixed list: 2 to 10 letters each, drawn from
// 'a'..'z', 'ñ', the accented vowels and 'A'..'Z', one unit in twenty a digit,
// some words followed by a comma, a CR LF every ~70 units.
std::u16string RandomSpanishText(std::size_t units = kSampleUnits);

}  // namespace stats::bench
