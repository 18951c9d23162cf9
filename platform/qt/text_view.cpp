// TextView: the text's store, layout and painting, the scroll bars and the
// cursor's blink. Input is in text_view_input.cpp.
#include "platform/qt/text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "platform/qt/text_view_accessible.h"
#include "platform/text/line_breaks.h"

namespace platform::backend {

namespace {

// What one idle slice lays out of a long text that is not on screen.
constexpr std::size_t kIdleSlice = 1 << 18;

std::u16string_view UnitsOf(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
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
  const QFontMetricsF metrics(font());
  // Whole pixels with the leading, as Qt's own text edits space their lines.
  lineHeight_ = std::max(1.0, std::ceil(metrics.lineSpacing()));
  ascent_ = metrics.ascent();
  glyphHeight_ = metrics.ascent() + metrics.descent();
  layout_.reset();
  advances_.reset();
  shaper_ = std::make_unique<TextLineShaper>(font(), 8 * metrics.horizontalAdvance(u' '));
  advances_ = std::make_unique<text::Advances>(*shaper_);
  layout_ = std::make_unique<text::TextLayout>(editing_.text(), *advances_);
  layout_->setWidth(wrapping_ ? viewport()->width() - 1.0 : 0.0);
  updateScrollRange();
  viewport()->update();
}

void TextView::setAll(std::u16string_view text) {
  editing_.setAll(text);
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
  double x = layout_->xOf(line, editing_.cursor()) - horizontalScrollBar()->value();
  if (!preedit_.isEmpty()) {
    // The cursor inside the text being composed, where the candidates go.
    const std::size_t start = layout_->lineStart(line);
    std::u16string units = text::ShapedText(editing_.text(), start, layout_->lineEnd(line));
    const std::size_t at = std::min(editing_.cursor() - start, units.size());
    units.insert(at, UnitsOf(preedit_));
    x = shaper_->cursorX(units, at + static_cast<std::size_t>(preeditCursor_)) -
        horizontalScrollBar()->value();
  }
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
  const QRect area = event->rect();
  // A row more each side: glyphs of fallback fonts may reach into them.
  const auto first =
      static_cast<std::size_t>(std::max(0.0, std::floor(area.top() / lineHeight_) - 1));
  const auto last = static_cast<std::size_t>(std::ceil((area.bottom() + 1) / lineHeight_) + 1);
  const std::size_t top = static_cast<std::size_t>(topLine());
  for (std::size_t row = first; row <= last; ++row) {
    const std::size_t line = top + row;
    if (!layout_->hasLine(line)) break;
    paintLine(painter, line, static_cast<double>(row) * lineHeight_);
  }
}

void TextView::paintLine(QPainter& painter, std::size_t line, double y) {
  const text::TextBuffer& text = editing_.text();
  const std::size_t start = layout_->lineStart(line);
  const std::size_t end = layout_->lineEnd(line);
  const std::size_t cursor = editing_.cursor();
  text::LinePaint paint;
  paint.left = -horizontalScrollBar()->value();
  paint.top = y;
  paint.height = lineHeight_;
  paint.rightEdge = viewport()->width();
  paint.selectionStart = std::clamp(editing_.selectionStart(), start, end);
  paint.selectionEnd = std::clamp(editing_.selectionEnd(), start, end);
  paint.breakSelected = end > start && text.at(end - 1) == text::kBreak &&
                        editing_.selectionStart() < end && editing_.selectionEnd() >= end;
  const bool cursorHere = layout_->lineOf(cursor) == line;
  if (cursorHere && cursorShown_ && cursorWidth_ > 0) paint.caret = cursor;
  paint.caretWidth = cursorWidth_;
  if (cursorHere && !preedit_.isEmpty()) {
    paint.preedit = UnitsOf(preedit_);
    paint.preeditAt = cursor;
    paint.preeditCursor = static_cast<std::size_t>(std::max(0, preeditCursor_));
  }
  const QPalette& colors = palette();
  shaper_->draw(painter, text, *advances_, start, end, paint, ascent_, glyphHeight_,
                {colors.color(QPalette::Text), colors.color(QPalette::Highlight),
                 colors.color(QPalette::HighlightedText)});
}

void TextView::copy() {
  if (!editing_.hasSelection()) return;
  // Breaks are LFs in the store, as the desktop wants them on the clipboard.
  const std::size_t start = editing_.selectionStart();
  const std::size_t count = editing_.selectionEnd() - start;
  QString units(static_cast<qsizetype>(count), Qt::Uninitialized);
  editing_.text().copy(start, count, reinterpret_cast<char16_t*>(units.data()));
  auto* data = new QMimeData;
  data->setText(units);
  QGuiApplication::clipboard()->setMimeData(data);
}

void TextView::cut() {
  copy();
  deleteSelection();
}

void TextView::paste() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return;
  const QString units = data->text();
  editing_.paste(
      std::u16string_view(reinterpret_cast<const char16_t*>(units.utf16()), units.size()));
}

void TextView::undo() {
  editing_.undo();
}

void TextView::redo() {
  editing_.redo();
}

void TextView::deleteSelection() {
  editing_.removeSelection();
}

void TextView::selectAll() {
  editing_.selectAll();
  afterCursorMove();
}

}  // namespace platform::backend
