// TextView's input: Qt's keys, input methods, mouse buttons, drags and the
// right-click menu, each translated into a call of the editor, which decides
// what they do.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/qt/text_view.h"

namespace platform::backend {

namespace {

// Borrows the string's units without copying, so the string must live as long as the view is used.
std::u16string_view UnitsOf(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Text a key may insert: no control codes (those keys are commands).
bool Insertable(const QString& text) {
  // Refuses an empty text and one with a single control code in it, such as the 0x0D of Return or
  // the 0x7F of Delete. Surrogates pass, so characters of two units can be typed.
  return !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar unit) {
    return unit.unicode() < 0x20 || unit.unicode() == 0x7F;
  });
}

// Qt's keys as the editor's.
constexpr std::pair<int, text::EditorKey> kKeys[] = {
    {Qt::Key_Left, text::EditorKey::Left},
    {Qt::Key_Right, text::EditorKey::Right},
    {Qt::Key_Up, text::EditorKey::Up},
    {Qt::Key_Down, text::EditorKey::Down},
    {Qt::Key_Home, text::EditorKey::Home},
    {Qt::Key_End, text::EditorKey::End},
    {Qt::Key_PageUp, text::EditorKey::PageUp},
    {Qt::Key_PageDown, text::EditorKey::PageDown},
    {Qt::Key_Backspace, text::EditorKey::Backspace},
    {Qt::Key_Delete, text::EditorKey::Delete},
    {Qt::Key_Insert, text::EditorKey::Insert},
    {Qt::Key_Return, text::EditorKey::Return},
    {Qt::Key_Enter, text::EditorKey::Return},
    {Qt::Key_Tab, text::EditorKey::Tab},
    {Qt::Key_Backtab, text::EditorKey::Tab},  // Shift+Tab, as X11 names it
    {Qt::Key_A, text::EditorKey::A},
    {Qt::Key_C, text::EditorKey::C},
    {Qt::Key_V, text::EditorKey::V},
    {Qt::Key_X, text::EditorKey::X},
    {Qt::Key_Y, text::EditorKey::Y},
    {Qt::Key_Z, text::EditorKey::Z},
};

// Keys outside the table are no keys of the editor's; what they type still reaches it as text in
// keyPressEvent.
std::optional<text::EditorKey> KeyOf(int key) {
  for (const auto& [toolkitKey, editorKey] : kKeys)
    if (toolkitKey == key) return editorKey;
  return std::nullopt;
}

text::Modifiers ModifiersOf(Qt::KeyboardModifiers modifiers) {
  text::Modifiers result = text::Modifiers::None;
  if (modifiers & Qt::ShiftModifier) result = result | text::Modifiers::Shift;
  if (modifiers & Qt::ControlModifier) result = result | text::Modifiers::Control;
  // Meta is no command of the box's either.
  if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) result = result | text::Modifiers::Alt;
  return result;
}

// The box's binding of a key event, if it has one.
std::optional<text::KeyBinding> BindingOf(const QKeyEvent& event) {
  // Asks what the key would do without doing it, which is what a shortcut override needs.
  const std::optional<text::EditorKey> key = KeyOf(event.key());
  if (!key) return std::nullopt;
  return text::BindingFor(*key, ModifiersOf(event.modifiers()));
}

// A menu entry's text as Qt's own text controls word and translate it.
QString MenuText(text::MenuItem item) {
  const auto text = [](const char* source, QKeySequence::StandardKey key) {
    // The sources must match Qt's own strings letter for letter, as they are the keys under which
    // its translations are found.
    QString text = QCoreApplication::translate("QWidgetTextControl", source);
    // QMenu sets what follows a tab in its own column, as the shortcut.
    if (key != QKeySequence::UnknownKey)
      text += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    return text;
  };
  switch (item) {
    case text::MenuItem::Undo:
      return text("&Undo", QKeySequence::Undo);
    case text::MenuItem::Redo:
      return text("&Redo", QKeySequence::Redo);
    case text::MenuItem::Cut:
      return text("Cu&t", QKeySequence::Cut);
    case text::MenuItem::Copy:
      return text("&Copy", QKeySequence::Copy);
    case text::MenuItem::Paste:
      return text("&Paste", QKeySequence::Paste);
    case text::MenuItem::Delete:
      return text("Delete", QKeySequence::UnknownKey);
    case text::MenuItem::SelectAll:
      return text("Select All", QKeySequence::SelectAll);
    case text::MenuItem::Separator:
      break;
  }
  // A separator has no text; createContextMenu deals with it before it asks for one.
  return {};
}

// Milliseconds since the first call, from a running timer and not the time of day, so that presses
// can be compared with one another.
std::int64_t Now() {
  static QElapsedTimer clock = [] {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  return clock.elapsed();
}

}  // namespace

bool TextView::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Keys the box acts on are not the window's shortcuts while it has focus.
    auto* key = static_cast<QKeyEvent*>(event);
    // Accepting tells Qt to send the key on as an ordinary press instead of firing a shortcut of
    // the window. Left unaccepted, it stays free for the shortcut, though the event counts as
    // handled either way.
    if (BindingOf(*key) || Insertable(key->text())) event->accept();
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    // Tab and Shift+Tab type where the editor takes them; Qt would move the
    // focus with them first.
    auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    // When the editor declines the Tab, the event falls through to the base class, which moves the
    // focus.
    if (tab && editor_.key(text::EditorKey::Tab, ModifiersOf(key->modifiers()))) {
      key->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

// The editor's keys come first, then text, then Qt's default. A plain A is in the table too, so
// the editor's refusal of a key is what lets it go on to be typed.
void TextView::keyPressEvent(QKeyEvent* event) {
  const std::optional<text::EditorKey> key = KeyOf(event->key());
  const Qt::KeyboardModifiers modifiers =
      event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
  if (key && editor_.key(*key, ModifiersOf(modifiers))) {
    event->accept();
    return;
  }
  // Control alone marks a command, whose text is not typed. Control with Alt is how some platforms
  // report AltGr, which types characters, so it is let through.
  const bool command =
      modifiers & Qt::ControlModifier && !(modifiers & Qt::AltModifier);  // AltGr types
  if (!command && Insertable(event->text())) {
    editor_.typeText(UnitsOf(event->text()));
    event->accept();
    return;
  }
  // Keys nobody here took go to the base class, from which they can reach the parent widget.
  QAbstractScrollArea::keyPressEvent(event);
}

void TextView::inputMethodEvent(QInputMethodEvent* event) {
  // The cursor stands after the last composed unit unless the input method names another place:
  // for a preedit of 4 units that is 4, and a Cursor attribute starting at 2 makes it 2.
  std::size_t preeditCursor = static_cast<std::size_t>(event->preeditString().size());
  for (const QInputMethodEvent::Attribute& attribute : event->attributes())
    if (attribute.type == QInputMethodEvent::Cursor)
      preeditCursor = static_cast<std::size_t>(std::max(0, attribute.start));
  // The replacement's start counts from the cursor and may be negative, so it stays signed; the
  // length may not. Commit and preedit go in one call, as one event can finish a piece of text and
  // begin the next.
  editor_.compose(event->replacementStart(),
                  static_cast<std::size_t>(std::max(0, event->replacementLength())),
                  UnitsOf(event->commitString()), UnitsOf(event->preeditString()), preeditCursor);
  event->accept();
}

QVariant TextView::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Qt's query is const, but the layout is only to be had from a view that is not.
  auto& self = const_cast<TextView&>(*this);
  text::TextLayout& layout = self.layout();
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImCursorRectangle:
      return caret_;
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: {
      // Positions within the surrounding text, which starts at the line.
      const std::size_t line = layout.lineOf(editing().cursor());
      // The positions and the surrounding text must start at the same line start, or the input
      // method would place the cursor wrongly in the text it was given.
      const std::size_t start = layout.lineStart(line);
      const std::size_t at =
          query == Qt::ImCursorPosition ? editing().cursor() : editing().anchor();
      // On a line from 100 to 140, a cursor at 120 is told as 20. An anchor at 80, on an earlier
      // line, is held to the line's start and told as 0.
      return static_cast<int>(std::clamp(at, start, layout.lineEnd(line)) - start);
    }
    case Qt::ImSurroundingText: {
      // Just the cursor's screen line is handed over, so a long text is not copied at each query.
      const std::size_t line = layout.lineOf(editing().cursor());
      const std::size_t start = layout.lineStart(line);
      const std::u16string units = editing().text().slice(start, layout.lineEnd(line) - start);
      return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
    }
    case Qt::ImCurrentSelection: {
      const std::u16string units = editing().selectedText();
      return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
    }
    case Qt::ImHints:
      return static_cast<int>(Qt::ImhMultiLine);
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

// Carries the time and the desktop's own settings along with the click, so the editor can judge
// presses without asking Qt. They are read at each press, so a changed setting counts from the
// next one.
text::Press TextView::pressOf(const QMouseEvent& event, int clicks) const {
  return {.clicks = clicks,
          .shift = (event.modifiers() & Qt::ShiftModifier) != 0,
          .time = Now(),
          .interval = QGuiApplication::styleHints()->mouseDoubleClickInterval(),
          .slop = static_cast<double>(QGuiApplication::styleHints()->startDragDistance())};
}

void TextView::mousePressEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  // Positions are the viewport's, as the scroll area passes on its viewport's mouse events;
  // nothing is added for scrolling here.
  if (event->button() == Qt::LeftButton) editor_.press(at.x(), at.y(), pressOf(*event, 1));
  if (event->button() == Qt::MiddleButton) editor_.middleClick(at.x(), at.y());
}

// Qt sends this in place of the second press, so without it the editor would miss that press
// altogether.
void TextView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  if (event->button() == Qt::LeftButton) editor_.press(at.x(), at.y(), pressOf(*event, 2));
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
  // A move has no button of its own: button() is NoButton then, and the ones held down are in
  // buttons().
  if (event->buttons() & Qt::LeftButton) editor_.move(event->position().x(), event->position().y());
}

void TextView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    editor_.release(event->position().x(), event->position().y());
}

QMenu* TextView::createContextMenu() {
  auto* menu = new QMenu(this);
  for (const text::MenuEntry& entry : editor_.menu()) {
    if (entry.item == text::MenuItem::Separator) {
      menu->addSeparator();
      continue;
    }
    // Copied out of the loop's entry, which is gone by the time the action is triggered.
    const text::MenuItem item = entry.item;
    // With the view as the connection's context, the action no longer calls into it once the view
    // is destroyed.
    QAction* action = menu->addAction(MenuText(item), this, [this, item] { editor_.choose(item); });
    action->setEnabled(entry.enabled);
  }
  return menu;
}

void TextView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createContextMenu();
  // popup() returns while the menu is still open, so the menu deletes itself on closing. Otherwise
  // each right click would leave one more child on the view until the view went.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void TextView::dragEnterEvent(QDragEnterEvent* event) {
  // A drag refused on entering brings no moves and no drop, so other kinds of data end here.
  if (!event->mimeData()->hasText()) return event->ignore();
  event->acceptProposedAction();
}

void TextView::dragMoveEvent(QDragMoveEvent* event) {
  if (!event->mimeData()->hasText()) return event->ignore();
  // Told at every move, so that the editor can follow the place where the text would land.
  editor_.dragOver(event->position().x(), event->position().y());
  event->acceptProposedAction();
}

void TextView::dragLeaveEvent(QDragLeaveEvent*) {
  editor_.dragLeave();
}

void TextView::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasText()) return event->ignore();
  // Within the box a drag moves the text, unless Control asks for a copy.
  const bool inside = event->source() == this;
  // The action is settled before the editor is called, because dropAction() below reads it: a drag
  // within the box passes true, and one with Control held passes what Qt proposed.
  if (inside && !(event->modifiers() & Qt::ControlModifier)) {
    event->setDropAction(Qt::MoveAction);
    event->accept();
  } else {
    event->acceptProposedAction();
  }
  // The string from text() is a temporary that lives until this call ends, long enough for the
  // view into it. For a drag from this view, this runs inside dragText's exec(), before the source
  // side learns how the drag ended.
  editor_.drop(event->position().x(), event->position().y(), UnitsOf(event->mimeData()->text()),
               event->dropAction() == Qt::MoveAction);
}

}  // namespace platform::backend
