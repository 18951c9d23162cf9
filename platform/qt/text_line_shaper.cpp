#include "platform/qt/text_line_shaper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>

namespace platform::backend {

namespace {

// Layouts kept per generation: a few screens of lines.
constexpr std::size_t kGeneration = 256;
// Wide enough for any line shaped whole; QTextLine's fixed-point units
// overflow far beyond it.
constexpr double kLineRoom = 1e6;

QString QStringOf(std::u16string_view units) {
  return QString(reinterpret_cast<const QChar*>(units.data()),
                 static_cast<qsizetype>(units.size()));
}

std::size_t Within(std::size_t position, std::size_t start, std::size_t length) {
  return std::min(position > start ? position - start : 0, length);
}

}  // namespace

TextLineShaper::TextLineShaper(const QFont& font, double tabStop)
    : font_(font), tabStop_(tabStop), spaceWidth_(QFontMetricsF(font).horizontalAdvance(u' ')) {}

double TextLineShaper::runWidth(std::u16string_view units) {
  return QFontMetricsF(font_).horizontalAdvance(QStringOf(units));
}

QTextLayout& TextLineShaper::shaped(const std::u16string& units) {
  if (const auto found = current_.find(units); found != current_.end()) return *found->second;
  if (current_.size() >= kGeneration) {
    older_ = std::move(current_);
    current_.clear();
  }
  if (auto found = older_.find(units); found != older_.end()) {
    QTextLayout& layout = *found->second;
    current_.emplace(units, std::move(found->second));
    older_.erase(found);
    return layout;
  }
  auto layout = std::make_unique<QTextLayout>(QStringOf(units), font_);
  QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
  // Each line runs in the direction of its first strong character, as
  // QPlainTextEdit's paragraphs do, and stays at the left edge as theirs.
  option.setTextDirection(Qt::LayoutDirectionAuto);
  option.setWrapMode(QTextOption::NoWrap);
  option.setTabStopDistance(tabStop_);
  // Blanks at a line's end keep their room, where the cursor can stand.
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  line.setLineWidth(kLineRoom);
  line.setPosition(QPointF(0, 0));
  layout->endLayout();
  QTextLayout& kept = *layout;
  current_.emplace(units, std::move(layout));
  return kept;
}

double TextLineShaper::cursorX(std::u16string_view line, std::size_t position) {
  units_.assign(line);
  QTextLine shapedLine = shaped(units_).lineAt(0);
  return shapedLine.isValid() ? shapedLine.cursorToX(static_cast<int>(position)) : 0;
}

std::size_t TextLineShaper::cursorAt(std::u16string_view line, double x) {
  units_.assign(line);
  QTextLine shapedLine = shaped(units_).lineAt(0);
  if (!shapedLine.isValid()) return 0;
  const int position = shapedLine.xToCursor(x, QTextLine::CursorBetweenCharacters);
  return std::min<std::size_t>(static_cast<std::size_t>(std::max(0, position)), line.size());
}

void TextLineShaper::draw(QPainter& painter, const text::TextBuffer& text, text::Advances& advances,
                          std::size_t start, std::size_t end, const text::LinePaint& paint,
                          double ascent, double caretHeight, const LineColors& colors) {
  if (end - start > text::kShapedLineLimit) {
    drawLong(painter, text, advances, start, end, paint, ascent, caretHeight, colors);
    return;
  }
  std::u16string units = text::ShapedText(text, start, end);
  std::size_t selectionStart = Within(paint.selectionStart, start, units.size());
  std::size_t selectionEnd = Within(paint.selectionEnd, start, units.size());
  std::optional<std::size_t> caret;
  if (paint.caret) caret = Within(*paint.caret, start, units.size());
  std::size_t preeditFrom = 0;
  std::size_t preeditTo = 0;
  if (!paint.preedit.empty() && paint.preeditAt >= start && paint.preeditAt <= end) {
    // The text being composed stands at the cursor and pushes the rest aside.
    preeditFrom = Within(paint.preeditAt, start, units.size());
    preeditTo = preeditFrom + paint.preedit.size();
    units.insert(preeditFrom, paint.preedit);
    if (selectionStart >= preeditFrom) selectionStart += paint.preedit.size();
    if (selectionEnd >= preeditFrom) selectionEnd += paint.preedit.size();
    if (caret) caret = preeditFrom + std::min(paint.preeditCursor, paint.preedit.size());
  }
  QTextLayout& layout = shaped(units);
  const QTextLine line = layout.lineAt(0);
  if (!line.isValid()) return;
  const QRectF row(0, paint.top, paint.rightEdge, paint.height);
  const QPointF origin(paint.left, paint.top + ascent - line.ascent());

  painter.save();
  QList<QTextLayout::FormatRange> selections;
  if (selectionEnd > selectionStart) {
    QTextLayout::FormatRange selected;
    selected.start = static_cast<int>(selectionStart);
    selected.length = static_cast<int>(selectionEnd - selectionStart);
    selected.format.setBackground(colors.highlight);
    selected.format.setForeground(colors.highlightedText);
    selections.append(selected);
    // The highlight fills the row, whatever the heights of the fonts.
    painter.setClipRect(row, Qt::IntersectClip);
  }
  painter.setPen(colors.text);
  layout.draw(&painter, origin, selections);
  painter.restore();

  if (paint.breakSelected) {
    const double x = paint.left + line.cursorToX(static_cast<int>(units.size()));
    painter.fillRect(QRectF(x, paint.top, spaceWidth_, paint.height), colors.highlight);
  }
  if (preeditTo > preeditFrom) {
    // Underlined from end to end, as the input methods' own windows show it.
    const double from = line.cursorToX(static_cast<int>(preeditFrom));
    const double to = line.cursorToX(static_cast<int>(preeditTo));
    const double y = paint.top + ascent + std::max(1.0, QFontMetricsF(font_).underlinePos());
    painter.fillRect(QRectF(paint.left + std::min(from, to), y, std::abs(to - from), 1),
                     colors.text);
  }
  if (caret) {
    const double x = paint.left + line.cursorToX(static_cast<int>(*caret));
    painter.fillRect(QRectF(x, paint.top, paint.caretWidth, caretHeight).toAlignedRect(),
                     colors.text);
  }
}

void TextLineShaper::drawLong(QPainter& painter, const text::TextBuffer& text,
                              text::Advances& advances, std::size_t start, std::size_t end,
                              const text::LinePaint& paint, double ascent, double caretHeight,
                              const LineColors& colors) {
  // Each piece shaped alone where the items' widths put it; the caret and
  // the selected break at those widths too.
  text::ForEachShownPiece(text, advances, start, end, paint.left, paint.rightEdge,
                          [&](std::size_t from, std::size_t to, double x) {
                            text::LinePaint piece = paint;
                            piece.left = paint.left + x;
                            piece.caret.reset();
                            piece.breakSelected = false;
                            piece.preedit = {};
                            draw(painter, text, advances, from, to, piece, ascent, caretHeight,
                                 colors);
                          });
  auto xAt = [&](std::size_t position) {
    double x = 0;
    for (std::size_t at = start; at < position;) {
      const std::size_t length = text::ItemLength(text, at);
      x = advances.after(text, at, length, x);
      at += length;
    }
    return x;
  };
  if (paint.breakSelected)
    painter.fillRect(QRectF(paint.left + xAt(end - 1), paint.top, spaceWidth_, paint.height),
                     colors.highlight);
  if (paint.caret)
    painter.fillRect(
        QRectF(paint.left + xAt(*paint.caret), paint.top, paint.caretWidth, caretHeight)
            .toAlignedRect(),
        colors.text);
}

}  // namespace platform::backend
