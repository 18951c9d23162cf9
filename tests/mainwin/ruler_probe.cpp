#include "ruler_probe.h"

#include <cmath>

namespace ruler_probe {

namespace {

// A rectangle of the form in the picture's pixels.
driver::Rect Scaled(const driver::Rect& rect, double scale) {
  const int left = static_cast<int>(std::ceil(rect.x * scale));
  const int top = static_cast<int>(std::ceil(rect.y * scale));
  const int right = static_cast<int>(std::floor((rect.right() + 1) * scale)) - 1;
  const int bottom = static_cast<int>(std::floor((rect.bottom() + 1) * scale)) - 1;
  return {left, top, right - left + 1, bottom - top + 1};
}

// A colour's lightness, weighted as the eye sees it (0 black, 255 white).
int Gray(platform::Color color) {
  const int red = static_cast<int>(color & 0xFF);
  const int green = static_cast<int>((color >> 8) & 0xFF);
  const int blue = static_cast<int>((color >> 16) & 0xFF);
  return (red * 11 + green * 16 + blue * 5) / 32;
}

// The runs of rows in which some pixel of `columns` is darker than the
// ruler's light grey and the box's white: the ruler's grey digits and the
// box's black text. Runs closer than a few rows belong to one glyph whose thin
// strokes came out light.
std::vector<Band> InkBands(const driver::Image& image, const driver::Rect& columns, double scale) {
  constexpr int kInk = 215;
  const int glyphGap = static_cast<int>(std::lround(3 * scale));
  std::vector<Band> bands;
  const driver::Rect within = columns.intersected({0, 0, image.width, image.height});
  for (int y = within.y; y <= within.bottom(); ++y) {
    bool ink = false;
    for (int x = within.x; x <= within.right() && !ink; ++x) ink = Gray(image.at(x, y)) < kInk;
    if (!ink) continue;
    if (!bands.empty() && y - bands.back().bottom < glyphGap) {
      bands.back().bottom = y + 1;
    } else {
      bands.push_back({y, y + 1});
    }
  }
  return bands;
}

}  // namespace

std::vector<Band> RulerDigits(const mainwin::frmEstand& window, const driver::Image& shot,
                              double scale) {
  driver::Rect label = driver::RectInForm(window.lblRegla);
  label.width = 15;  // lnRegla stands 16 px right of the frame's edge
  const driver::Rect area = label.intersected(driver::RectInForm(window.frmeTexto));
  return InkBands(shot, Scaled(area, scale), scale);
}

std::vector<Band> BoxLines(const mainwin::frmEstand& window, const driver::Image& shot,
                           double scale) {
  driver::Rect box = driver::RectInForm(window.txtCont);
  box.width -= 40;
  const driver::Rect area = box.intersected(driver::RectInForm(window.frmeTexto));
  return InkBands(shot, Scaled(area, scale), scale);
}

std::u16string NumberedLines() {
  std::u16string text;
  for (int n = 1; n <= 40; ++n) {
    if (n > 1) text += u"\r\n";
    text += static_cast<char16_t>(u'0' + n % 10);
  }
  return text;
}

}  // namespace ruler_probe
