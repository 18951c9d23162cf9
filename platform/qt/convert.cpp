/*
 * Builds Qt fonts and icons from the layer's values; icons are kept in the shared Runtime until
 * EndToolkit clears them.
 */
#include "platform/qt/convert.h"

#include <QPixmap>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/runtime.h"

namespace platform::backend {

QFont ToQFont(const FontSpec& font) {
  QFont qfont(ToQString(font.name));
  // A size of 0 or less leaves Qt's default size.
  if (font.points > 0) qfont.setPointSizeF(font.points);
  qfont.setBold(font.bold);
  return qfont;
}

QIcon ToQIcon(const IconSet& icon) {
  std::vector<std::pair<const std::uint8_t*, std::size_t>> places;
  for (const auto& png : icon.images()) places.emplace_back(png.data(), png.size());
  // Keyed by the address and length of each PNG, not its contents.
  auto [known, added] = TheRuntime().icons.try_emplace(std::move(places));
  if (added) {
    for (const auto& png : icon.images()) {
      QPixmap image;
      if (image.loadFromData(png.data(), static_cast<uint>(png.size()), "PNG"))
        known->second.addPixmap(image);
    }
  }
  return known->second;
}

}  // namespace platform::backend
