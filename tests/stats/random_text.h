// Seeded random UTF-16 texts for differential tests: a mix of ASCII, Spanish
// letters and accents, digits, spaces, CR, LF, CR LF, tabs, no-break spaces,
// unpaired surrogates, surrogate pairs, NUL and arbitrary code units.
#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace stats {

// Exactly `length` code units; a piece cut at the end may leave half a CR LF
// or half a surrogate pair, which is intended.
std::u16string RandomText(std::mt19937& engine, std::size_t length);

}  // namespace stats
