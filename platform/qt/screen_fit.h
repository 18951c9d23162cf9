// Where a new window goes on the screen: pure arithmetic on rectangles in
// Qt's device-independent pixels, with no widget and no state.
#pragma once

#include <QRect>
#include <QSize>
#include <algorithm>

namespace platform::backend {

// The outer rectangle of a window of outer size `outer` in the screen's
// available `area`: centred where it fits; where it does not, at the area's
// top left and no larger than the area.
inline QRect FitInArea(const QRect& area, const QSize& outer) {
  if (outer.width() <= area.width() && outer.height() <= area.height()) {
    return QRect(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2, outer.width(), outer.height());
  }
  return QRect(area.topLeft(), QSize(std::min(outer.width(), area.width()),
                                     std::min(outer.height(), area.height())));
}

}  // namespace platform::backend
