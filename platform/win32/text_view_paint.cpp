/*
 * Fills the highlight first, then walks the line's items from left to right, gathering
 * neighbouring glyphs of one selection state and handing them to GDI run by run. Positions stay
 * fractional until a call needs pixels. The device context must come with its font selected and a
 * transparent background mode, or the text's background would cover the highlight.
 */
#include "platform/win32/text_view_paint.h"

#include <cmath>

namespace platform::backend {

void PaintUnitLine(HDC dc, COLORREF textColor, text::Advances& advances,
                   const text::ScreenLine& line, const text::LinePaint& paint,
                   std::vector<wchar_t>& units, std::vector<INT>& widths) {
  const text::TextBuffer& text = line.text;
  const double left = paint.left;
  const int y = static_cast<int>(std::lround(paint.top));

  if (paint.selectionEnd > paint.selectionStart) {
    const double from = line.layout.xOf(line.index, paint.selectionStart);
    double right = line.layout.xOf(line.index, paint.selectionEnd);
    // A selected break shows as a space's width of highlight.
    if (paint.breakSelected) right += advances.unit(u' ');
    // Each edge is rounded from its own position: height 16.5 from top 0 ends at 17, where a line
    // at 16.5 starts.
    const RECT area{static_cast<LONG>(std::lround(left + from)), y,
                    static_cast<LONG>(std::lround(left + right)),
                    static_cast<LONG>(std::lround(paint.top + paint.height))};
    FillRect(dc, &area, GetSysColorBrush(COLOR_HIGHLIGHT));
  }

  // A run of glyphs in one colour, each at the width the layout gave it.
  double runX = 0;
  bool runSelected = false;
  auto flush = [&] {
    if (units.empty()) return;
    SetTextColor(dc, runSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor);
    ExtTextOutW(dc, static_cast<int>(std::lround(left + runX)), y, 0, nullptr, units.data(),
                static_cast<UINT>(units.size()), widths.data());
    units.clear();
    widths.clear();
  };

  double x = 0;
  // An item that starts within the right edge is drawn whole, even if it crosses it.
  for (std::size_t at = line.start; at < line.end && left + x <= paint.rightEdge;) {
    const std::size_t length = text::ItemLength(text, at);
    const double next = advances.after(text, at, length, x);
    const text::ItemKind kind = text::KindOf(text.at(at), length == 2);
    const bool glyph = kind == text::ItemKind::Glyph || kind == text::ItemKind::LoneSurrogate;
    // What lies left of the window, scrolled sideways, is not drawn.
    if (glyph && left + next >= 0) {
      const bool selected = at >= paint.selectionStart && at < paint.selectionEnd;
      if (selected != runSelected) flush();
      if (units.empty()) {
        runX = x;
        runSelected = selected;
      }
      // Rounding positions rather than widths keeps errors from adding up: two advances of 7.4
      // give 7 and 8, ending at 15 as 14.8 rounds.
      const auto advance = static_cast<INT>(std::lround(next) - std::lround(x));
      if (kind == text::ItemKind::LoneSurrogate) {
        units.push_back(static_cast<wchar_t>(text::kReplacement));
        widths.push_back(advance);
      } else {
        for (std::size_t unit = 0; unit < length; ++unit) {
          units.push_back(static_cast<wchar_t>(text.at(at + unit)));
          // A surrogate pair advances once, on its first unit.
          widths.push_back(unit == 0 ? advance : 0);
        }
      }
    } else {
      // The next run starts at its own x, which leaves this item's width blank.
      flush();
    }
    x = next;
    at += length;
  }
  // Draws the last run and leaves both buffers empty for the next line.
  flush();
}

}  // namespace platform::backend
