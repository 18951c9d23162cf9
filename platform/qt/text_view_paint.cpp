/*
 * Paints one laid-out screen line in layers: the selection's highlight first, then the glyphs over
 * it, then the input method's text at the caret. The highlight's edges and the caret come from the
 * layout's xOf, while glyphs stand where a pen moved item by item through Advances puts them.
 * Neighbouring glyphs of one colour are gathered into a run and drawn with one drawText.
 */
#include "platform/qt/text_view_paint.h"

#include <QString>

#include "platform/text/line_breaks.h"

namespace platform::backend {

void PaintUnitLine(QPainter& painter, const QPalette& palette, text::Advances& advances,
                   double ascent, const text::ScreenLine& line, const text::LinePaint& paint) {
  const text::TextBuffer& text = line.text;
  const double left = paint.left;
  const double baseline = paint.top + ascent;

  if (paint.selectionEnd > paint.selectionStart) {
    const double from = line.layout.xOf(line.index, paint.selectionStart);
    double right = line.layout.xOf(line.index, paint.selectionEnd);
    // A selected break shows as a space's width of highlight.
    if (paint.breakSelected) right += advances.unit(u' ');
    painter.fillRect(QRectF(left + from, paint.top, right - from, paint.height),
                     palette.color(QPalette::Highlight));
  }

  // A run of glyphs in one colour, drawn where its first glyph stands.
  QString run;
  double runX = 0;
  bool runSelected = false;
  // Draws the gathered glyphs and empties the run; with nothing gathered it does nothing, so it
  // can be called freely. It must run before runSelected changes, since that picks the colour.
  auto flush = [&] {
    if (run.isEmpty()) return;
    painter.setPen(palette.color(runSelected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(QPointF(left + runX, baseline), run);
    run.clear();
  };

  double x = 0;
  for (std::size_t at = line.start; at < line.end && left + x <= paint.rightEdge;) {
    const std::size_t length = text::ItemLength(text, at);
    const bool selected = at >= paint.selectionStart && at < paint.selectionEnd;
    const text::ItemKind kind = text::KindOf(text.at(at), length == 2);
    if (kind == text::ItemKind::Glyph || kind == text::ItemKind::LoneSurrogate) {
      // With units 2 and 3 of six plain letters selected, this gives three runs: 0-1, 2-3 and 4-5.
      if (selected != runSelected) flush();
      if (run.isEmpty()) {
        runX = x;
        runSelected = selected;
      }
      if (kind == text::ItemKind::LoneSurrogate) {
        run += QChar(text::kReplacement);
      } else {
        for (std::size_t unit = 0; unit < length; ++unit) run += QChar(text.at(at + unit));
      }
    } else {
      // Tabs and control codes are not drawn, and the next glyph has to start at its own x after
      // them.
      flush();
    }
    x = advances.after(text, at, length, x);
    at += length;
  }
  flush();

  // The composition, at the caret whether or not it blinks on.
  if (paint.caret && !paint.preedit.empty()) {
    const double at = line.layout.xOf(line.index, *paint.caret);
    painter.setPen(palette.color(QPalette::Text));
    painter.drawText(QPointF(left + at, baseline),
                     QString(reinterpret_cast<const QChar*>(paint.preedit.data()),
                             static_cast<qsizetype>(paint.preedit.size())));
  }
}

}  // namespace platform::backend
