// Conversions between the layer's neutral values and Win32's: twips and
// pixels at a given DPI, colours, text. The twips conversion is pure
// arithmetic and the one place that knows how many twips make a pixel. The
// size and position checks come with it (platform/core/checks.h).
#pragma once

#include <windows.h>

#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/checks.h"
#include "platform/types.h"

namespace platform::backend {

// 1440 twips to the inch: 15 to a pixel at 96 DPI, 10 at 144 DPI.
inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kDefaultDpi = 96;
// Positions and sizes beyond it are held at it, so no rounding can overflow.
inline constexpr int kMaxPixels = (1 << 24) - 1;

inline double TwipsPerPixel(int dpi) {
  return static_cast<double>(kTwipsPerInch) / (dpi > 0 ? dpi : kDefaultDpi);
}

// The nearest pixel, halves away from zero; NaN reads as 0.
inline int ToPixels(Twips twips, int dpi) {
  if (std::isnan(twips)) return 0;
  const double pixels = std::round(static_cast<double>(twips) / TwipsPerPixel(dpi));
  if (pixels > kMaxPixels) return kMaxPixels;
  if (pixels < -kMaxPixels) return -kMaxPixels;
  return static_cast<int>(pixels);
}
inline Twips ToTwips(int pixels, int dpi) {
  return static_cast<Twips>(pixels * TwipsPerPixel(dpi));
}

// The layer's colours are COLORREFs already: red in the low byte.
inline COLORREF ToColorRef(Color color) {
  return RGB(redOf(color), greenOf(color), blueOf(color));
}

// UTF-16 both sides: wchar_t is 16 bits on Windows.
inline std::wstring ToWide(std::u16string_view text) {
  return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}
inline std::u16string ToU16(std::wstring_view text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

}  // namespace platform::backend
