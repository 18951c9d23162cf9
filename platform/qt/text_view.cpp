// TextView: the text's store, layout and painting, the scroll bars and the
// cursor's blink. Input is in text_view_input.cpp.
#include "platform/qt/text_view.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "platform/qt/clipboard.h"
#include "platform/qt/text_view_accessible.h"
#include "platform/text/line_breaks.h"

namespace platform::backend {

namespace {

// What one idle slice lays out of a long text that is not on screen.
constexpr std::size_t kIdleSlice = 1 << 18;

// No shaping across glyphs: each one is as wide as it is measured alone.
QFont UnshapedFont(QFont font) {
  font.setKerning(false);
  font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
  return font;
}

}  // namespace

TextView::TextView(QWidget* parent) : QAbstractScrollArea(parent) {
  InstallTextViewAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  editing_.onChange = [this](const text::Change& change) { afterChange(change); };
  QObject::connect(&blink_, &QTimer::timeout, this, [this] {
    cursorShown_ = !cursorShown_;
    viewport()->update(cursorRect());
  });
  idleLayout_.setInterval(0);
  QObject::connect(&idleLayout_, &QTimer::timeout, this, [this] { continueLayout(); });
  autoScroll_.setInterval(50);
  QObject::connect(&autoScroll_, &QTimer::timeout, this, [this] { autoScroll(); });
  rebuildMetrics();
}

TextView::~TextView() = default;

void TextView::rebuildMetrics() {
  const QFontMetricsF metrics(UnshapedFont(font()));
  // Whole pixels with the leading, as Qt's own text edits space their lines.
  lineHeight_ = std::max(1.0, std::ceil(metrics.lineSpacing()));
  ascent_ = metrics.ascent();
  glyphHeight_ = metrics.ascent() + metrics.descent();
  advances_ = std::make_unique<text::Advances>([metrics](std::u16string_view units) {
    return metrics.horizontalAdvance(QString(reinterpret_cast<const QChar*>(units.data()),
                                             static_cast<qsizetype>(units.size())));
  });
  layout_ = std::make_unique<text::TextLayout>(editing_.text(), *advances_);
  layout_->setWidth(wrapping_ ? viewport()->width() - 1.0 : 0.0);
  updateScrollRange();
  viewport()->update();
}

void TextView::setAll(std::u16string_view text) {
  edit([&] { return editing_.setAll(text); });
}

void TextView::setWrapping(bool wrapping) {
  if (wrapping == wrapping_) return;
  wrapping_ = wrapping;
  layout_->setWidth(wrapping_ ? viewport()->width() - 1.0 : 0.0);
  updateScrollRange();
  viewport()->update();
}

void TextView::setCursorWidth(int width) {
  cursorWidth_ = width;
  viewport()->update();
}

void TextView::afterChange(const text::Change& change) {
  layout_->update(change.position, change.removed.size(), change.inserted);
  NotifyTextChange(*this, change);
  updateScrollRange();
  afterCursorMove();
  viewport()->update();
  onEdited();
}

void TextView::afterCursorMove() {
  goalX_ = -1;
  ensureCursorVisible();
  restartBlink();
  viewport()->update();
  NotifyCursorMove(*this);
}

int TextView::visibleLines() const {
  return std::max(1, static_cast<int>(viewport()->height() / lineHeight_));
}

int TextView::topLine() const {
  return verticalScrollBar()->value();
}

void TextView::updateScrollRange() {
  const auto lines = static_cast<int>(std::min<std::size_t>(layout_->lineCount(), INT_MAX));
  QScrollBar& bar = *verticalScrollBar();
  bar.setRange(0, std::max(0, lines - visibleLines()));
  bar.setPageStep(visibleLines());
  bar.setSingleStep(1);
  if (layout_->complete()) {
    idleLayout_.stop();
  } else if (!idleLayout_.isActive()) {
    idleLayout_.start();
  }
}

void TextView::continueLayout() {
  layout_->layOutSome(kIdleSlice);
  updateScrollRange();
}

void TextView::ensureCursorVisible() {
  const std::size_t line = layout_->lineOf(editing_.cursor());
  updateScrollRange();
  QScrollBar& bar = *verticalScrollBar();
  const auto top = static_cast<std::size_t>(bar.value());
  const auto shown = static_cast<std::size_t>(visibleLines());
  if (line < top) {
    bar.setValue(static_cast<int>(line));
  } else if (line >= top + shown) {
    bar.setValue(static_cast<int>(line + 1 - shown));
  }
  if (!wrapping_) {
    QScrollBar& across = *horizontalScrollBar();
    const int x = static_cast<int>(layout_->xOf(line, editing_.cursor()));
    if (x > across.maximum()) across.setRange(0, x);
    if (x < across.value()) across.setValue(x);
    if (x >= across.value() + viewport()->width()) across.setValue(x - viewport()->width() + 1);
  }
}

QRect TextView::cursorRect() {
  const std::size_t line = layout_->lineOf(editing_.cursor());
  const double x = layout_->xOf(line, editing_.cursor()) - horizontalScrollBar()->value();
  const double y = (static_cast<double>(line) - topLine()) * lineHeight_;
  // As tall as the glyphs, the leading below left out, as Qt's editors draw it.
  return QRectF(x, y, std::max(1, cursorWidth_), glyphHeight_).toAlignedRect();
}

void TextView::restartBlink() {
  blink_.stop();
  cursorShown_ = hasFocus();
  const int flash = QApplication::cursorFlashTime();
  if (hasFocus() && flash > 0) blink_.start(flash / 2);
}

void TextView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  restartBlink();
  viewport()->update(cursorRect());
}

void TextView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  blink_.stop();
  cursorShown_ = false;
  viewport()->update(cursorRect());
}

void TextView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (wrapping_) layout_->setWidth(viewport()->width() - 1.0);
  updateScrollRange();
}

void TextView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) rebuildMetrics();
}

void TextView::scrollContentsBy(int, int) {
  viewport()->update();
}

void TextView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.setFont(UnshapedFont(font()));
  const QRect area = event->rect();
  const auto first = static_cast<std::size_t>(std::max(0.0, std::floor(area.top() / lineHeight_)));
  const auto last = static_cast<std::size_t>(std::ceil((area.bottom() + 1) / lineHeight_));
  const std::size_t top = static_cast<std::size_t>(topLine());
  for (std::size_t row = first; row <= last; ++row) {
    const std::size_t line = top + row;
    if (!layout_->hasLine(line)) break;
    paintLine(painter, line, static_cast<double>(row) * lineHeight_);
  }
  if (cursorShown_ && cursorWidth_ > 0) {
    const QRect cursor = cursorRect();
    painter.fillRect(QRect(cursor.topLeft(), QSize(cursorWidth_, cursor.height())),
                     palette().color(QPalette::Text));
    if (!preedit_.isEmpty()) {
      painter.setPen(palette().color(QPalette::Text));
      painter.drawText(QPointF(cursor.left(), cursor.top() + ascent_), preedit_);
    }
  }
}

void TextView::paintLine(QPainter& painter, std::size_t line, double y) {
  const text::TextBuffer& text = editing_.text();
  const std::size_t start = layout_->lineStart(line);
  const std::size_t end = layout_->lineEnd(line);
  const std::size_t selectionStart = editing_.selectionStart();
  const std::size_t selectionEnd = editing_.selectionEnd();
  const double left = -horizontalScrollBar()->value();
  const double baseline = y + ascent_;

  // A run of glyphs in one colour, drawn where its first glyph stands.
  QString run;
  double runX = 0;
  bool runSelected = false;
  auto flush = [&] {
    if (run.isEmpty()) return;
    painter.setPen(palette().color(runSelected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(QPointF(left + runX, baseline), run);
    run.clear();
  };

  if (selectionStart < end && selectionEnd > start) {
    const std::size_t from = std::max(start, selectionStart);
    const std::size_t to = std::min(end, selectionEnd);
    double right = layout_->xOf(line, to);
    // A selected break shows as a space's width of highlight.
    if (to == end && text.at(end - 1) == text::kBreak) right += advances_->unit(u' ');
    painter.fillRect(
        QRectF(left + layout_->xOf(line, from), y, right - layout_->xOf(line, from), lineHeight_),
        palette().color(QPalette::Highlight));
  }

  double x = 0;
  const double width = viewport()->width();
  for (std::size_t at = start; at < end && left + x <= width;) {
    const std::size_t length = text::ItemLength(text, at);
    const bool selected = at >= selectionStart && at < selectionEnd;
    const text::ItemKind kind = text::KindOf(text.at(at), length == 2);
    if (kind == text::ItemKind::Glyph || kind == text::ItemKind::LoneSurrogate) {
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
      flush();
    }
    x = advances_->after(text, at, length, x);
    at += length;
  }
  flush();
}

void TextView::copy() {
  if (!editing_.hasSelection()) return;
  // Breaks are LFs in the store, as the desktop wants them on the clipboard.
  edit([this] {
    const std::size_t start = editing_.selectionStart();
    PutTextOnClipboard(editing_.text(), start, editing_.selectionEnd() - start);
    return text::EditOutcome::Nothing;
  });
}

void TextView::cut() {
  copy();
  deleteSelection();
}

void TextView::paste() {
  // An empty clipboard text is no edit (paste says so).
  edit([this] { return editing_.paste(ReadClipboardText()); });
}

void TextView::undo() {
  edit([this] { return editing_.undo(); });
}

void TextView::redo() {
  edit([this] { return editing_.redo(); });
}

void TextView::deleteSelection() {
  edit([this] { return editing_.removeSelection(); });
}

void TextView::refuse() {
  QApplication::beep();
}

void TextView::selectAll() {
  editing_.selectAll();
  afterCursorMove();
}

}  // namespace platform::backend
