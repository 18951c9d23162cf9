// Upper-casing of one UTF-16 code unit by Unicode's simple (one-to-one)
// upper-case mapping, from the Unicode Character Database the build reads.
// A code unit without a one-unit upper-case form, a surrogate among them,
// maps to itself. Independent of the C library's locale.
#pragma once

namespace stats {

char16_t SimpleUpper(char16_t unit);

}  // namespace stats
