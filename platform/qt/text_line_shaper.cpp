#include "platform/qt/text_line_shaper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>

namespace platform::backend {

namespace {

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
    : font_(font),
      metrics_(font),
      tabStop_(tabStop),
      spaceWidth_(metrics_.horizontalAdvance(u' ')) {}

double TextLineShaper::runWidth(std::u16string_view units) {
  // Asked for every word the wrap has not met yet: the units are lent, not
  // copied, for the one call.
  return metrics_.horizontalAdvance(QString::fromRawData(
      reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size())));
}

std::optional<text::Direction> TextLineShaper::strongDirection(char32_t codePoint) {
  switch (QChar::direction(codePoint)) {
    case QChar::DirL:
      return text::Direction::LeftToRight;
    case QChar::DirR:
    case QChar::DirAL:
      return text::Direction::RightToLeft;
    default:
      return std::nullopt;
  }
}

QTextLayout& TextLineShaper::shaped(std::u16string_view units, text::Direction direction) {
  key_.assign(1, direction == text::Direction::RightToLeft ? u'R' : u'L');
  key_.append(units);
  return *layouts_.find(key_, [&] {
    auto layout = std::make_unique<QTextLayout>(QStringOf(units), font_);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    // Each line runs in its paragraph's direction, as a QPlainTextEdit
    // block's lines do, and stays at the left edge as theirs.
    option.setTextDirection(direction == text::Direction::RightToLeft ? Qt::RightToLeft
                                                                      : Qt::LeftToRight);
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
    return layout;
  });
}

double TextLineShaper::cursorX(std::u16string_view line, std::size_t position,
                               text::LinePlace place) {
  QTextLine shapedLine = shaped(line, place.direction).lineAt(0);
  if (!shapedLine.isValid()) return 0;
  const bool rightToLeft = place.direction == text::Direction::RightToLeft;
  // Laid out alone, a line puts its first position at the edge of its first
  // run; in its paragraph that position follows the line before.
  if (position == 0 && place.continues) return rightToLeft ? shapedLine.naturalTextWidth() : 0;
  return shapedLine.cursorToX(static_cast<int>(position));
}

std::size_t TextLineShaper::cursorAt(std::u16string_view line, double x, text::LinePlace place) {
  QTextLine shapedLine = shaped(line, place.direction).lineAt(0);
  if (!shapedLine.isValid()) return 0;
  const int position = shapedLine.xToCursor(x, QTextLine::CursorBetweenCharacters);
  return std::min<std::size_t>(static_cast<std::size_t>(std::max(0, position)), line.size());
}

double TextLineShaper::preeditCursorX(const text::TextBuffer& text, std::size_t start,
                                      std::size_t end, text::LinePlace place, std::size_t at,
                                      std::u16string_view preedit, std::size_t cursor) {
  std::u16string units = text::ShapedText(text, start, end);
  const std::size_t offset = Within(at, start, units.size());
  units.insert(offset, preedit);
  return cursorX(units, offset + std::min(cursor, preedit.size()), place);
}

void TextLineShaper::draw(QPainter& painter, const text::ScreenLine& screenLine,
                          text::Advances& advances, const text::LinePaint& paint, double ascent,
                          const LineColors& colors) {
  const std::size_t start = screenLine.start;
  const std::size_t end = screenLine.end;
  if (end - start > text::kShapedLineLimit) {
    drawLong(painter, screenLine, advances, paint, ascent, colors);
    return;
  }
  std::u16string units = text::ShapedText(screenLine.text, start, end);
  std::size_t selectionStart = Within(paint.selectionStart, start, units.size());
  std::size_t selectionEnd = Within(paint.selectionEnd, start, units.size());
  std::size_t preeditFrom = 0;
  std::size_t preeditTo = 0;
  if (!paint.preedit.empty() && paint.caret) {
    // The text being composed stands at the cursor and pushes the rest aside.
    preeditFrom = Within(*paint.caret, start, units.size());
    preeditTo = preeditFrom + paint.preedit.size();
    units.insert(preeditFrom, paint.preedit);
    if (selectionStart >= preeditFrom) selectionStart += paint.preedit.size();
    if (selectionEnd >= preeditFrom) selectionEnd += paint.preedit.size();
  }
  QTextLayout& layout = shaped(units, screenLine.layout.directionOf(screenLine.index));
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
}

void TextLineShaper::drawLong(QPainter& painter, const text::ScreenLine& line,
                              text::Advances& advances, const text::LinePaint& paint, double ascent,
                              const LineColors& colors) {
  // Each piece shaped alone where the items' widths put it; a selected break
  // at those widths too.
  double x = 0;
  text::ForEachShownPiece(line.text, advances, line.start, line.end, paint.left, paint.rightEdge,
                          [&](std::size_t from, std::size_t to, double pieceX) {
                            text::LinePaint piece = paint;
                            piece.left = paint.left + pieceX;
                            piece.breakSelected = false;
                            piece.preedit = {};
                            draw(painter, {line.text, line.layout, line.index, from, to}, advances,
                                 piece, ascent, colors);
                          });
  if (!paint.breakSelected) return;
  for (std::size_t at = line.start; at + 1 < line.end;) {
    const std::size_t length = text::ItemLength(line.text, at);
    x = advances.after(line.text, at, length, x);
    at += length;
  }
  painter.fillRect(QRectF(paint.left + x, paint.top, spaceWidth_, paint.height), colors.highlight);
}

}  // namespace platform::backend
