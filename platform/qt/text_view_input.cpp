// TextView's input: keys, input methods, the mouse and the right-click menu,
// each turned into a command of the editing core or a cursor move.
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/qt/clipboard.h"
#include "platform/qt/text_view.h"
#include "platform/text/cursor_moves.h"

namespace platform::backend {

namespace {

std::u16string_view UnitsOf(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Text a key may insert: no control codes (those keys are commands).
bool Insertable(const QString& text) {
  return !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar unit) {
    return unit.unicode() < 0x20 || unit.unicode() == 0x7F;
  });
}

// Keys that edit or move whatever modifiers come with them.
bool OwnKey(int key) {
  switch (key) {
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_X:
    case Qt::Key_V:
    case Qt::Key_Z:
    case Qt::Key_Y:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return true;
    default:
      return false;
  }
}

// Which of the toolkit's keys move the cursor.
constexpr std::pair<int, text::CursorKey> kCursorKeys[] = {
    {Qt::Key_Left, text::CursorKey::Left},     {Qt::Key_Right, text::CursorKey::Right},
    {Qt::Key_Home, text::CursorKey::Home},     {Qt::Key_End, text::CursorKey::End},
    {Qt::Key_Up, text::CursorKey::Up},         {Qt::Key_Down, text::CursorKey::Down},
    {Qt::Key_PageUp, text::CursorKey::PageUp}, {Qt::Key_PageDown, text::CursorKey::PageDown},
};

std::optional<text::CursorKey> CursorKeyOf(int key) {
  for (const auto& [toolkitKey, cursorKey] : kCursorKeys)
    if (toolkitKey == key) return cursorKey;
  return std::nullopt;
}

// A menu entry's text as Qt's own text controls word and translate it.
QString MenuText(const char* source, QKeySequence::StandardKey key = QKeySequence::UnknownKey) {
  QString text = QCoreApplication::translate("QWidgetTextControl", source);
  if (key != QKeySequence::UnknownKey)
    text += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
  return text;
}

}  // namespace

bool TextView::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Keys the box acts on are not the window's shortcuts while it has focus.
    auto* key = static_cast<QKeyEvent*>(event);
    if (OwnKey(key->key()) || Insertable(key->text())) event->accept();
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ControlModifier)) {
      keyPressEvent(key);
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

bool TextView::handleShortcut(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers =
      event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
  const bool control = modifiers == Qt::ControlModifier;
  const bool controlShift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
  const bool shift = modifiers == Qt::ShiftModifier;
  switch (event->key()) {
    case Qt::Key_A:
      if (control) selectAll();
      return control;
    case Qt::Key_C:
      if (control) copy();
      return control;
    case Qt::Key_X:
      if (control) cut();
      return control;
    case Qt::Key_V:
      if (control) paste();
      return control;
    case Qt::Key_Z:
      if (control) undo();
      if (controlShift) redo();
      return control || controlShift;
    case Qt::Key_Y:
      if (control) redo();
      return control;
    case Qt::Key_Insert:
      if (control) copy();
      if (shift) paste();
      return control || shift;
    case Qt::Key_Delete:
      if (shift) cut();
      if (control) edit([this] { return editing_.deleteWordForward(); });
      if (modifiers == Qt::NoModifier) edit([this] { return editing_.deleteForward(); });
      return shift || control || modifiers == Qt::NoModifier;
    case Qt::Key_Backspace:
      if (control) {
        edit([this] { return editing_.deleteWordBackward(); });
      } else {
        edit([this] { return editing_.deleteBackward(); });
      }
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (control) return false;
      edit([this] { return editing_.type(u"\n"); });
      return true;
    case Qt::Key_Tab:
      edit([this] { return editing_.type(u"\t"); });
      return true;
    default:
      return false;
  }
}

bool TextView::handleMovement(QKeyEvent* event) {
  const std::optional<text::CursorKey> key = CursorKeyOf(event->key());
  if (!key) return false;
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  const bool control = event->modifiers() & Qt::ControlModifier;
  const text::CursorStep step = text::StepFor(*key, control, editing_, *layout_, visibleLines());
  if (step.byLines) {
    moveByLines(step.lines, extend);
  } else {
    moveCursor(step.position, extend);
  }
  return true;
}

void TextView::keyPressEvent(QKeyEvent* event) {
  if (handleMovement(event) || handleShortcut(event)) {
    event->accept();
    return;
  }
  const bool command = event->modifiers() & Qt::ControlModifier &&
                       !(event->modifiers() & Qt::AltModifier);  // AltGr types
  if (!command && Insertable(event->text())) {
    edit([&] { return editing_.type(UnitsOf(event->text())); });
    event->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void TextView::setCursorPosition(std::size_t position) {
  moveCursor(position, false);
}

void TextView::moveCursor(std::size_t position, bool extend) {
  editing_.setCursor(position, extend);
  afterCursorMove();
}

void TextView::moveByLines(std::ptrdiff_t lines, bool extend) {
  const text::LineMove move = text::MoveByLines(editing_, *layout_, lines, goalX_);
  editing_.setCursor(move.position, extend);
  afterCursorMove();
  goalX_ = move.goalX;
  if (std::abs(lines) > 1) {
    QScrollBar& bar = *verticalScrollBar();
    bar.setValue(bar.value() + static_cast<int>(lines));
    ensureCursorVisible();
  }
}

void TextView::inputMethodEvent(QInputMethodEvent* event) {
  if (event->replacementLength() > 0 || event->replacementStart() != 0) {
    const auto cursor = static_cast<std::ptrdiff_t>(editing_.cursor());
    const auto size = static_cast<std::ptrdiff_t>(editing_.text().size());
    const auto from = std::clamp<std::ptrdiff_t>(cursor + event->replacementStart(), 0, size);
    const auto to = std::clamp<std::ptrdiff_t>(from + event->replacementLength(), 0, size);
    editing_.select(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
  }
  if (!event->commitString().isEmpty() || event->replacementLength() > 0)
    edit([&] { return editing_.type(UnitsOf(event->commitString())); });
  preedit_ = event->preeditString();
  viewport()->update();
  event->accept();
}

QVariant TextView::inputMethodQuery(Qt::InputMethodQuery query) const {
  auto& self = const_cast<TextView&>(*this);
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImCursorRectangle:
      return self.cursorRect();
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: {
      // Positions within the surrounding text, which starts at the line.
      const std::size_t line = self.layout_->lineOf(editing_.cursor());
      const std::size_t start = self.layout_->lineStart(line);
      const std::size_t at = query == Qt::ImCursorPosition ? editing_.cursor() : editing_.anchor();
      return static_cast<int>(std::clamp(at, start, self.layout_->lineEnd(line)) - start);
    }
    case Qt::ImSurroundingText: {
      const std::size_t line = self.layout_->lineOf(editing_.cursor());
      const std::size_t start = self.layout_->lineStart(line);
      const std::u16string units =
          editing_.text().slice(start, self.layout_->lineEnd(line) - start);
      return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
    }
    case Qt::ImCurrentSelection: {
      const std::u16string units = editing_.selectedText();
      return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
    }
    case Qt::ImHints:
      return static_cast<int>(Qt::ImhMultiLine);
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

std::size_t TextView::positionAtPoint(const QPointF& point) {
  const double row = std::floor(point.y() / lineHeight_);
  const auto line = static_cast<std::ptrdiff_t>(topLine()) + static_cast<std::ptrdiff_t>(row);
  return text::PositionOnLine(editing_, *layout_, line, point.x() + horizontalScrollBar()->value());
}

void TextView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  selecting_ = true;
  moveCursor(positionAtPoint(event->position()), event->modifiers() & Qt::ShiftModifier);
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
  if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
  const QPointF at = event->position();
  if (at.y() < 0 || at.y() >= viewport()->height()) {
    if (!autoScroll_.isActive()) autoScroll_.start();
  } else {
    autoScroll_.stop();
  }
  moveCursor(positionAtPoint(at), true);
}

void TextView::autoScroll() {
  const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
  QScrollBar& bar = *verticalScrollBar();
  bar.setValue(bar.value() + (at.y() < 0 ? -1 : 1));
  editing_.setCursor(positionAtPoint(at), true);
  viewport()->update();
}

void TextView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  selecting_ = false;
  autoScroll_.stop();
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const auto [start, end] = editing_.wordAround(positionAtPoint(event->position()));
  editing_.select(start, end);
  afterCursorMove();
}

QMenu* TextView::createContextMenu() {
  auto* menu = new QMenu(this);
  const bool selection = editing_.hasSelection();
  auto add = [&](QAction* action, bool enabled) { action->setEnabled(enabled); };
  add(menu->addAction(MenuText("&Undo", QKeySequence::Undo), this, [this] { undo(); }),
      editing_.canUndo());
  add(menu->addAction(MenuText("&Redo", QKeySequence::Redo), this, [this] { redo(); }),
      editing_.canRedo());
  menu->addSeparator();
  add(menu->addAction(MenuText("Cu&t", QKeySequence::Cut), this, [this] { cut(); }), selection);
  add(menu->addAction(MenuText("&Copy", QKeySequence::Copy), this, [this] { copy(); }), selection);
  add(menu->addAction(MenuText("&Paste", QKeySequence::Paste), this, [this] { paste(); }),
      ClipboardMayHoldText());
  add(menu->addAction(MenuText("Delete"), this, [this] { deleteSelection(); }), selection);
  menu->addSeparator();
  add(menu->addAction(MenuText("Select All", QKeySequence::SelectAll), this,
                      [this] { selectAll(); }),
      editing_.text().size() > 0);
  return menu;
}

void TextView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

}  // namespace platform::backend
