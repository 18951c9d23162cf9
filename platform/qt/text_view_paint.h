// How the Qt view draws one screen line today: unit by unit at the layout's
// advance widths, the selection's highlight under it, runs of one colour
// drawn at once, the input method's text at the caret. The caret itself is
// the view's. Hit testing that matches it is the layout's own (xOf and
// positionAt), the surface's default.
#pragma once

#include <QPainter>
#include <QPalette>

#include "platform/text/advances.h"
#include "platform/text/editor_surface.h"

namespace platform::backend {

void PaintUnitLine(QPainter& painter, const QPalette& palette, text::Advances& advances,
                   double ascent, const text::ScreenLine& line, const text::LinePaint& paint);

}  // namespace platform::backend
