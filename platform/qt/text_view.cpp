// TextView: the editor's surface on Qt: metrics, painting, the caret's
// blink, the scroll bars, the clipboards and dragging out. The translation
// of input events is in text_view_input.cpp, a line's shaping and drawing in
// text_line_shaper.cpp.
#include "platform/qt/text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/qt/clipboard.h"
#include "platform/qt/text_view_accessible.h"

namespace platform::backend {

namespace {

// QPlainTextEdit's tab stops, in pixels.
constexpr double kTabStop = 80;

QString ToQ(std::u16string_view units) {
  return QString(reinterpret_cast<const QChar*>(units.data()),
                 static_cast<qsizetype>(units.size()));
}

int Clamped(double value) {
  return static_cast<int>(std::clamp<double>(value, 0, INT_MAX));
}

// The desktop's selection while the view owns it: its text is read from the
// view when a program asks for it, not copied at each change of selection
// (see TextView::desktopSelection).
class SelectionData : public QMimeData {
 public:
  explicit SelectionData(TextView* view) : view_(view) {}
  bool of(const TextView* view) const { return view_ == view; }
  QStringList formats() const override { return {QStringLiteral("text/plain")}; }
  bool hasFormat(const QString& type) const override { return type == QLatin1String("text/plain"); }

 protected:
  QVariant retrieveData(const QString& type, QMetaType) const override {
    if (!view_ || type != QLatin1String("text/plain")) return {};
    return ToQ(view_->desktopSelection());
  }

 private:
  QPointer<TextView> view_;
};

}  // namespace

// The view's own clients of the editor: screen readers and the box's Change.
class TextView::Listener : public text::EditorClient {
 public:
  explicit Listener(TextView& view) : view_(view) {}
  void textChanged(const text::Change& change) override {
    view_.offered_ = {0, 0};
    NotifyTextChange(view_, change);
    view_.onEdited();
  }
  void selectionChanged() override {
    const text::TextEditing& editing = view_.editing();
    if (editing.cursor() != toldCursor_) NotifyCursorMove(view_);
    toldCursor_ = editing.cursor();
    const auto selection = editing.hasSelection()
                               ? std::pair(editing.selectionStart(), editing.selectionEnd())
                               : std::pair<std::size_t, std::size_t>(0, 0);
    if (selection != told_) NotifySelectionChange(view_);
    told_ = selection;
    if (editing.hasSelection()) view_.offered_ = selection;
  }

 private:
  TextView& view_;
  // What screen readers know, so that they hear only of changes.
  std::pair<std::size_t, std::size_t> told_{0, 0};  // the selection
  std::size_t toldCursor_ = 0;
};

TextView::TextView(QWidget* parent)
    : QAbstractScrollArea(parent), listener_(std::make_unique<Listener>(*this)) {
  InstallTextViewAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  editor_.addClient(*listener_);
  QObject::connect(&blink_, &QTimer::timeout, this, [this] {
    cursorShown_ = !cursorShown_;
    viewport()->update(caret_);
  });
  idleLayout_.setInterval(0);
  QObject::connect(&idleLayout_, &QTimer::timeout, this, [this] { editor_.continueLayout(); });
  autoScroll_.setInterval(50);
  QObject::connect(&autoScroll_, &QTimer::timeout, this, [this] {
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    editor_.autoScroll(at.x(), at.y());
  });
  rebuildMetrics();
}

TextView::~TextView() {
  editor_.removeClient(*listener_);
}

void TextView::rebuildMetrics() {
  const QFontMetricsF metrics(font());
  ascent_ = metrics.ascent();
  // The old shaper goes once the editor has let go of it.
  auto shaper = std::make_unique<TextLineShaper>(font(), kTabStop);
  glyphHeight_ = metrics.ascent() + metrics.descent();
  text::EditorFont editorFont;
  editorFont.shaper = shaper.get();
  // Whole pixels with the leading, as Qt's own text edits space their lines.
  editorFont.lineHeight = std::max(1.0, std::ceil(metrics.lineSpacing()));
  editorFont.tabStop = kTabStop;
  editorFont.averageCharWidth = std::max(1.0, metrics.averageCharWidth());
  // As tall as the glyphs, the leading below left out, as Qt's editors draw it.
  editorFont.caretHeight = metrics.ascent() + metrics.descent();
  editor_.setFont(std::move(editorFont));
  shaper_ = std::move(shaper);
  updateViewSize();
}

void TextView::updateViewSize() {
  editor_.setViewSize(viewport()->width(), viewport()->height());
}

void TextView::setCursorWidth(int width) {
  cursorWidth_ = width;
  editor_.setCaretWidth(std::max(1, width));
  viewport()->update();
}

QRect TextView::cursorRect() {
  return caret_;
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
  viewport()->update(caret_);
}

void TextView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  blink_.stop();
  cursorShown_ = false;
  viewport()->update(caret_);
}

void TextView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateViewSize();
}

void TextView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) rebuildMetrics();
}

void TextView::scrollContentsBy(int, int) {
  // The bars moved by the user (or a test) scroll the editor; when the editor
  // set them, it is already there.
  if (!settingBars_) {
    editor_.scrollTo(verticalScrollBar()->value());
    editor_.scrollSidewaysTo(horizontalScrollBar()->value());
  }
  viewport()->update();
}

void TextView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter_ = &painter;
  // Each rectangle of what needs painting alone: an edit's row and the
  // caret's old row far above it are two rows, not the lines between.
  for (const QRect& area : event->region()) editor_.paint(area.top(), area.bottom() + 1.0);
  painter_ = nullptr;
  if (cursorShown_ && cursorWidth_ > 0 && caretOnScreen_)
    painter.fillRect(QRect(caret_.topLeft(), QSize(cursorWidth_, caret_.height())),
                     palette().color(QPalette::Text));
}

void TextView::paintLine(const text::ScreenLine& line, const text::LinePaint& paint) {
  if (!painter_) return;
  const QPalette& colors = palette();
  shaper_->draw(*painter_, line, editor_.advances(), paint, ascent_,
                {colors.color(QPalette::Text), colors.color(QPalette::Highlight),
                 colors.color(QPalette::HighlightedText)});
}

void TextView::invalidate() {
  viewport()->update();
}

void TextView::invalidateRows(std::size_t first, std::size_t last) {
  const double height = editor_.lineHeight();
  const double top = std::floor(static_cast<double>(first) * height);
  const double bottom = std::ceil(static_cast<double>(last + 1) * height);
  viewport()->update(0, Clamped(top), viewport()->width(), Clamped(bottom - top));
}

void TextView::placeCaret(const text::Rect& caret, bool shown) {
  double x = caret.x;
  if (!editor_.preedit().empty()) {
    // Inside the text being composed, where the input method's own cursor
    // is and its candidates go.
    text::TextLayout& lines = layout();
    const std::size_t cursor = editing().cursor();
    const std::size_t line = lines.lineOf(cursor);
    x = shaper_->preeditCursorX(editing().text(), lines.lineStart(line), lines.lineEnd(line),
                                lines.placeOf(line), cursor, editor_.preedit(),
                                editor_.preeditCursor()) -
        editor_.scrollX();
  }
  // The caret is drawn over the rows the editor repaints; its old and new
  // places are repainted here too, for a caret that blinked off or moved
  // on a row that shows the same.
  viewport()->update(caret_);
  caret_ = QRectF(x, caret.y, std::max(1, cursorWidth_), caret.height).toAlignedRect();
  caretOnScreen_ = shown;
  restartBlink();
  viewport()->update(caret_);
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void TextView::setScrollBars(const text::ScrollBars& bars) {
  settingBars_ = true;
  QScrollBar& vertical = *verticalScrollBar();
  const int page = Clamped(static_cast<double>(bars.page));
  vertical.setRange(0, std::max(0, Clamped(static_cast<double>(bars.lines)) - page));
  vertical.setPageStep(page);
  vertical.setSingleStep(1);
  vertical.setValue(Clamped(static_cast<double>(bars.top)));
  QScrollBar& across = *horizontalScrollBar();
  across.setRange(0, std::max(0, Clamped(std::ceil(bars.width - bars.pageWidth))));
  across.setPageStep(std::max(1, Clamped(bars.pageWidth)));
  across.setSingleStep(std::max(1, Clamped(editor_.sidewaysStep())));
  across.setValue(Clamped(std::round(bars.x)));
  settingBars_ = false;
}

std::optional<std::u16string> TextView::clipboardText() {
  return ReadClipboardText(QClipboard::Clipboard);
}

bool TextView::clipboardHasText() {
  return ClipboardMayHoldText();
}

void TextView::setClipboardText(std::u16string_view text) {
  // Breaks are LFs in the store, as the desktop wants them on the clipboard.
  PutTextOnClipboard(text);
}

void TextView::claimSelection() {
  QClipboard& clipboard = *QGuiApplication::clipboard();
  if (!clipboard.supportsSelection()) return;
  // Asked only while we own it: another owner's data would be a round trip
  // to it (and a wait, should it not answer) at each move of the selection.
  if (clipboard.ownsSelection()) {
    const auto* ours =
        dynamic_cast<const SelectionData*>(clipboard.mimeData(QClipboard::Selection));
    if (ours && ours->of(this)) return;
  }
  clipboard.setMimeData(new SelectionData(this), QClipboard::Selection);
}

std::u16string TextView::desktopSelection() const {
  return editing().text().slice(offered_.first, offered_.second - offered_.first);
}

std::optional<std::u16string> TextView::selectionText() {
  if (!QGuiApplication::clipboard()->supportsSelection()) return std::nullopt;
  return ReadClipboardText(QClipboard::Selection);
}

text::DropEffect TextView::dragText(std::u16string_view text) {
  auto* data = new QMimeData;
  data->setText(ToQ(text));
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
  if (action == Qt::MoveAction) return text::DropEffect::Move;
  if (action == Qt::CopyAction) return text::DropEffect::Copy;
  return text::DropEffect::None;
}

void TextView::setIdleLayout(bool running) {
  if (!running) {
    idleLayout_.stop();
  } else if (!idleLayout_.isActive()) {
    idleLayout_.start();
  }
}

void TextView::setAutoScroll(bool running) {
  if (!running) {
    autoScroll_.stop();
  } else if (!autoScroll_.isActive()) {
    autoScroll_.start();
  }
}

void TextView::beep() {
  QApplication::beep();
}

}  // namespace platform::backend
