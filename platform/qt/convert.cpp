#include "platform/qt/convert.h"

#include <QPixmap>
#include <string>

namespace platform::backend {

QFont ToQFont(const FontSpec& font) {
  QFont qfont(ToQString(font.name));
  if (font.points > 0) qfont.setPointSizeF(font.points);
  qfont.setBold(font.bold);
  return qfont;
}

QIcon ToQIcon(const IconSet& icon) {
  QIcon qicon;
  for (const auto& png : icon.images()) {
    QPixmap image;
    if (image.loadFromData(png.data(), static_cast<uint>(png.size()), "PNG"))
      qicon.addPixmap(image);
  }
  return qicon;
}

}  // namespace platform::backend
