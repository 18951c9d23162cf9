// How the Win32 view draws one screen line today: unit by unit at the
// layout's advance widths (given to ExtTextOutW), the selection's highlight
// under it, runs of one colour drawn at once. The caret is the system's.
// Hit testing that matches it is the layout's own (xOf and positionAt), the
// surface's default.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/text/advances.h"
#include "platform/text/editor_surface.h"

namespace platform::backend {

// `units` and `widths` are the caller's buffers, kept between lines.
void PaintUnitLine(HDC dc, COLORREF textColor, text::Advances& advances,
                   const text::ScreenLine& line, const text::LinePaint& paint,
                   std::vector<wchar_t>& units, std::vector<INT>& widths);

}  // namespace platform::backend
