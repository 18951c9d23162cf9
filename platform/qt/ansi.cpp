// The system's ANSI code page outside Windows: Windows-1252. Its bytes 0x80
// to 0x9F are the typographic characters of that page (five of them unused);
// every other byte is the Latin-1 character of the same number.
#include <array>

#include "platform/about_box.h"

namespace platform {

namespace {

// 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char ToByte(char16_t unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] != 0 && kHighControls[i] == unit) return static_cast<char>(0x80 + i);
  return '?';
}

}  // namespace

std::string ToAnsi(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t unit : text) bytes += ToByte(unit);
  return bytes;
}

std::u16string FromAnsi(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 0x80 && code < 0xA0) {
      const char16_t mapped = kHighControls[code - 0x80];
      // The five unused bytes map to the C1 control of the same number.
      text += mapped ? mapped : static_cast<char16_t>(code);
    } else {
      text += static_cast<char16_t>(code);
    }
  }
  return text;
}

}  // namespace platform
