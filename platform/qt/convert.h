// Conversions between the layer's neutral values and Qt's: twips and pixels,
// colours, fonts, text and icons. The twips conversion is pure arithmetic and
// the one place that knows how many twips make a pixel. Nothing here touches a
// widget or keeps state. The size and position checks come with it
// (platform/core/checks.h).
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/checks.h"
#include "platform/icon.h"
#include "platform/types.h"

namespace platform::backend {

// 1440 twips to the inch at 96 device-independent pixels to the inch; Qt's
// own high-DPI scaling maps those pixels to the screen's.
inline constexpr int kTwipsPerPixel = 15;
// Qt's largest widget size (QWIDGETSIZE_MAX); positions and sizes beyond it
// are held at it, so no rounding can overflow an int.
inline constexpr int kMaxPixels = (1 << 24) - 1;

// The nearest pixel, halves away from zero; NaN reads as 0.
inline int ToPixels(Twips twips) {
  if (std::isnan(twips)) return 0;
  const double pixels = std::round(static_cast<double>(twips) / kTwipsPerPixel);
  if (pixels > kMaxPixels) return kMaxPixels;
  if (pixels < -kMaxPixels) return -kMaxPixels;
  return static_cast<int>(pixels);
}
inline Twips ToTwips(int pixels) {
  return static_cast<Twips>(pixels) * kTwipsPerPixel;
}

inline QColor ToQColor(Color color) {
  return QColor(redOf(color), greenOf(color), blueOf(color));
}

inline QString ToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}
inline std::u16string ToU16(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<std::size_t>(text.size()));
}

QFont ToQFont(const FontSpec& font);
QIcon ToQIcon(const IconSet& icon);

}  // namespace platform::backend
