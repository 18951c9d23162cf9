// UTF-8 bytes to UTF-16 code units, as text from the desktop comes: every
// code point as it is (NUL and a leading U+FEFF included), and every
// ill-formed sequence (a maximal subpart of one, as Unicode counts them)
// one U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace platform::text {

std::u16string DecodeUtf8(std::string_view bytes);

}  // namespace platform::text
