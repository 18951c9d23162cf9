// Reading and writing one colour role of a widget's palette in the layer's
// colour type. Which role a property uses is the caller's business.
#pragma once

#include <QPalette>
#include <QWidget>

#include "platform/qt/convert.h"

namespace platform::backend {

inline Color PaletteColor(const QWidget& widget, QPalette::ColorRole role) {
  const QColor color = widget.palette().color(role);
  return rgb(color.red(), color.green(), color.blue());
}

inline void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, Color color) {
  QPalette palette = widget.palette();
  palette.setColor(role, ToQColor(color));
  widget.setPalette(palette);
}

}  // namespace platform::backend
