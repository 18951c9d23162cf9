/*
 * Fonts and brushes are looked up in maps that live as long as the process and are created on a
 * miss; the two drawing functions take their brushes from there. A handle returned here is shared
 * with later callers, so nobody may delete it.
 */
#include "platform/win32/gdi.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/win32/convert.h"

namespace platform::backend {

HFONT FontFor(const FontSpec& font, int dpi) {
  using Key = std::tuple<std::u16string, float, bool, int>;
  static std::map<Key, HFONT> fonts;
  const Key key{font.name, font.points, font.bold, dpi};
  const auto found = fonts.find(key);
  if (found != fonts.end()) return found->second;

  // At 96 DPI, 9 points give 9 * 96 / 72 = 12, stored as -12.
  LOGFONTW description{};
  // Negative: the character height, without the internal leading.
  description.lfHeight = -static_cast<LONG>(std::lround(font.points * dpi / 72.0));
  description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  description.lfCharSet = DEFAULT_CHARSET;
  description.lfQuality = CLEARTYPE_QUALITY;
  // Leaves room for the final zero, which the zeroed structure already holds.
  const std::wstring name = ToWide(font.name).substr(0, LF_FACESIZE - 1);
  name.copy(description.lfFaceName, name.size());
  HFONT made = CreateFontIndirectW(&description);
  // The stock font is kept under the same key, so a failed creation is not tried again.
  if (!made) made = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  fonts.emplace(key, made);
  return made;
}

HBRUSH BrushFor(Color color) {
  static std::map<Color, HBRUSH> brushes;
  const auto found = brushes.find(color);
  if (found != brushes.end()) return found->second;
  HBRUSH made = CreateSolidBrush(ToColorRef(color));
  brushes.emplace(color, made);
  return made;
}

void Fill(HDC dc, const RECT& area, Color color) {
  FillRect(dc, &area, BrushFor(color));
}

void Edges(HDC dc, const RECT& area, Color color) {
  // Without this an empty rectangle would still get edges, drawn outside it.
  if (area.right <= area.left || area.bottom <= area.top) return;
  const LONG l = area.left, t = area.top, r = area.right, b = area.bottom;
  Fill(dc, {l, t, r, t + 1}, color);
  Fill(dc, {l, b - 1, r, b}, color);
  Fill(dc, {l, t, l + 1, b}, color);
  Fill(dc, {r - 1, t, r, b}, color);
}

}  // namespace platform::backend
