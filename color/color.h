// The program's one colour type: 24-bit RGB with red in the low byte, as the
// counting gives the count bar's colour (stats/) and as the window platform
// takes every colour (platform/). Standard C++ only, so that both include it
// and neither depends on the other.
#pragma once

#include <cstdint>

namespace color {

// rgb(250, 250, 150) is 0x96FAFA.
using Color = std::uint32_t;

constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return Color{r} | Color{g} << 8 | Color{b} << 16;
}
constexpr std::uint8_t redOf(Color c) {
  return c & 0xFF;
}
constexpr std::uint8_t greenOf(Color c) {
  return (c >> 8) & 0xFF;
}
constexpr std::uint8_t blueOf(Color c) {
  return (c >> 16) & 0xFF;
}

}  // namespace color
