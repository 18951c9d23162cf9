// The GDI objects the controls share: fonts by name, point size, weight and
// DPI, and solid brushes by colour. Each is made once, on first use, and kept
// for the program's life, so painting never makes one.
#pragma once

#include <windows.h>

#include "platform/types.h"

namespace platform::backend {

HFONT FontFor(const FontSpec& font, int dpi);
HBRUSH BrushFor(Color color);
// Fills a rectangle with a colour.
void Fill(HDC dc, const RECT& area, Color color);
// Four one-pixel edges inside `area`, so a rectangle one pixel wide is a line.
void Edges(HDC dc, const RECT& area, Color color);

}  // namespace platform::backend
