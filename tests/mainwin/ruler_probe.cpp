#include "ruler_probe.h"

#include <cmath>

#include "tests/support/gui_test.h"

namespace rulerprobe {

namespace {

// A rectangle of the form in the picture's pixels.
QRect Scaled(const QRect& rect, double scale) {
  const int left = static_cast<int>(std::ceil(rect.left() * scale));
  const int top = static_cast<int>(std::ceil(rect.top() * scale));
  const int right = static_cast<int>(std::floor((rect.right() + 1) * scale)) - 1;
  const int bottom = static_cast<int>(std::floor((rect.bottom() + 1) * scale)) - 1;
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The runs of rows in which some pixel of `columns` is darker than the
// ruler's light grey and the box's white: the ruler's grey digits and the
// box's black text. Runs closer than a few rows belong to one glyph whose thin
// strokes came out light.
std::vector<Band> InkBands(const QImage& image, const QRect& columns, double scale) {
  constexpr int kInk = 215;
  const int glyphGap = static_cast<int>(std::lround(3 * scale));
  std::vector<Band> bands;
  const QRect within = columns.intersected(image.rect());
  for (int y = within.top(); y <= within.bottom(); ++y) {
    bool ink = false;
    for (int x = within.left(); x <= within.right() && !ink; ++x) {
      ink = qGray(image.pixel(x, y)) < kInk;
    }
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

std::vector<Band> RulerDigits(const mainwin::frmEstand& window, const QImage& shot, double scale) {
  QRect label = testsupport::rectInForm(window.lblRegla);
  label.setRight(label.left() + 14);  // lnRegla stands 16 px right of the frame's edge
  const QRect area = label.intersected(testsupport::rectInForm(window.frmeTexto));
  return InkBands(shot, Scaled(area, scale), scale);
}

std::vector<Band> BoxLines(const mainwin::frmEstand& window, const QImage& shot, double scale) {
  QRect box = testsupport::rectInForm(window.txtCont);
  box.setWidth(box.width() - 40);
  const QRect area = box.intersected(testsupport::rectInForm(window.frmeTexto));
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

}  // namespace rulerprobe
