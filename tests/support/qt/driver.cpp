// The test driver on Qt: events sent to the controls' widgets, pixels from
// what the widgets paint, the screen reader's view through QAccessible.
#include "driver.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDialog>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <utility>

#include "platform/qt/convert.h"
#include "platform/qt/form_peer.h"
#include "platform/qt/runtime.h"
#include "platform/qt/text_view.h"
#include "qt/driver_qt.h"
#include "text_position.h"

namespace driver {

namespace {

using platform::backend::ToQString;
using platform::backend::ToU16;
using qt::WidgetOf;

Rect FromQt(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

platform::Color FromQt(QRgb pixel) {
  return platform::rgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// Each modifier is tested by itself, so combinations add up: Shift with Ctrl gives both Qt flags.
Qt::KeyboardModifiers ToQt(platform::ShiftMask modifiers) {
  Qt::KeyboardModifiers qt = Qt::NoModifier;
  if (platform::Holds(modifiers, platform::ShiftMask::Shift)) qt |= Qt::ShiftModifier;
  if (platform::Holds(modifiers, platform::ShiftMask::Ctrl)) qt |= Qt::ControlModifier;
  if (platform::Holds(modifiers, platform::ShiftMask::Alt)) qt |= Qt::AltModifier;
  return qt;
}

Qt::Key ToQt(Key key) {
  // Relies on the letters leading the Key enum in alphabetical order from 0: Key::C, with the
  // value 2, becomes Key_C. Keep new keys after Z.
  if (key <= Key::Z) return static_cast<Qt::Key>(Qt::Key_A + static_cast<int>(key));
  switch (key) {
    case Key::Return:
      return Qt::Key_Return;
    case Key::BackSpace:
      return Qt::Key_Backspace;
    case Key::Delete:
      return Qt::Key_Delete;
    case Key::Insert:
      return Qt::Key_Insert;
    case Key::Left:
      return Qt::Key_Left;
    case Key::Right:
      return Qt::Key_Right;
    case Key::Up:
      return Qt::Key_Up;
    case Key::Down:
      return Qt::Key_Down;
    case Key::Home:
      return Qt::Key_Home;
    case Key::End:
      return Qt::Key_End;
    case Key::PageUp:
      return Qt::Key_PageUp;
    case Key::PageDown:
      return Qt::Key_PageDown;
    case Key::Tab:
      return Qt::Key_Tab;
    case Key::Escape:
      return Qt::Key_Escape;
    // Qt tells the keypad's Enter from Return by its code; TypeKey() adds the keypad modifier that
    // goes with it.
    case Key::KeypadEnter:
      return Qt::Key_Enter;
    default:
      return Qt::Key_unknown;
  }
}

// Precondition: the box's widget is a TextView, since the result of the cast is dereferenced.
platform::backend::TextView& ViewOf(const platform::TextBox& box) {
  return *qobject_cast<platform::backend::TextView*>(WidgetOf(box));
}

// May be null, which the callers check. The interface belongs to Qt's accessibility cache and must
// not be deleted.
QAccessibleInterface* AccessibleOf(const platform::Control& control) {
  return QAccessible::queryAccessibleInterface(WidgetOf(control));
}

// The default button of a dialog: the one marked so, else the only one.
QPushButton* DefaultButtonOf(QDialog& box) {
  const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
  for (QPushButton* button : buttons)
    if (button->isDefault()) return button;
  // With several buttons and none marked the answer is null, so that no arbitrary one is taken for
  // the default.
  return buttons.size() == 1 ? buttons.front() : nullptr;
}

Image FromQt(const QImage& picture) {
  return qt::ToImage(picture);
}

// The form whose window a dialog is modal to.
const platform::Form* OwnerOf(const QDialog& box) {
  // Only a window-modal dialog has an owner; one modal to the whole application yields null.
  if (box.windowModality() != Qt::WindowModal) return nullptr;
  for (const platform::Form* form : platform::Forms())
    if (WidgetOf(*form) == box.parentWidget()) return form;
  return nullptr;
}

// Null when nothing modal is open, and also when the modal widget is not a QDialog.
QDialog* OpenDialog() {
  return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

// The widget gets the events directly, with no window system in between, and has handled both on
// return.
void SendKey(QWidget* widget, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(widget, &release);
}

// The key a keyboard would report for a character; keys with no code of
// their own only carry their text.
Qt::Key KeyFor(char16_t unit) {
  // Qt knows a letter by its capital's code, so 'b' and 'B' both give Key_B; the case is carried
  // by the event's text.
  if (unit >= u'a' && unit <= u'z') return static_cast<Qt::Key>(Qt::Key_A + (unit - u'a'));
  // From space to '@' and from A to Z the character code is also Qt's key code: '5' (0x35) is
  // Key_5.
  if ((unit >= u'A' && unit <= u'Z') || (unit >= u' ' && unit <= u'@'))
    return static_cast<Qt::Key>(unit);
  return Qt::Key_unknown;
}

Qt::MouseButton ToQt(platform::MouseButton button) {
  switch (button) {
    case platform::MouseButton::Right:
      return Qt::RightButton;
    case platform::MouseButton::Middle:
      return Qt::MiddleButton;
    default:
      return Qt::LeftButton;
  }
}

}  // namespace

void TypeKey(platform::TextBox& box, Key key, platform::ShiftMask modifiers) {
  // Past Z come the keys without a letter, which go through the key table above.
  if (key > Key::Z) {
    const Qt::KeyboardModifiers keypad =
        key == Key::KeypadEnter ? Qt::KeypadModifier : Qt::NoModifier;
    qt::PressKey(box, ToQt(key), ToQt(modifiers) | keypad);
    return;
  }
  // A letter carries its text, a capital with Shift, as a keyboard's does.
  const char first = platform::Holds(modifiers, platform::ShiftMask::Shift) ? 'A' : 'a';
  // Given a character, QTest derives both the key code and the text. Key::C with Ctrl is sent as
  // 'c' with the control modifier, Key::C with Shift as 'C'.
  QTest::keyClick(WidgetOf(box), char(first + static_cast<int>(key)), ToQt(modifiers));
}

void TypeText(platform::TextBox& box, std::u16string_view text) {
  QWidget* widget = WidgetOf(box);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u'\r' || unit == u'\n') {
      // CR LF counts as one line end, so its LF is passed over; a CR or LF standing alone types
      // its own Return.
      if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      SendKey(widget, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
      continue;
    }
    // Both halves of a surrogate pair go in one event, since either half alone is no character.
    // The bounds check keeps a high surrogate at the end of the text from reading past it.
    const bool pair =
        QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1]);
    SendKey(widget, KeyFor(unit), ToQString(text.substr(i, pair ? 2 : 1)), Qt::NoModifier);
    if (pair) ++i;
  }
}

void Paste(platform::TextBox& box, std::u16string_view text) {
  QGuiApplication::clipboard()->setText(ToQString(text));
  QTest::keyClick(WidgetOf(box), Qt::Key_V, Qt::ControlModifier);
}

// On Qt the text comes back unchanged. The result views the caller's characters, so it lives no
// longer than they do.
std::u16string_view ClipboardCarries(std::u16string_view text) {
  return text;
}

std::size_t ScreenLineCount(platform::TextBox& box) {
  platform::text::TextLayout& layout = ViewOf(box).layout();
  // The result is dropped: the lookup of the text's end is there for its effect on the layout, so
  // it has to stay ahead of the count.
  layout.lineOf(ViewOf(box).editing().text().size());
  return layout.lineCount();
}

// The caller's position is converted with StoredPosition() against the view's own text before the
// layout is asked; CursorPosition() converts with TextPosition() on the way out.
std::size_t ScreenLineOf(platform::TextBox& box, std::size_t position) {
  platform::backend::TextView& view = ViewOf(box);
  return view.layout().lineOf(StoredPosition(view.editing().text(), position));
}

// Takes the scroll bar's value as a line number, the same unit ScrollToLine() sets. Both depend on
// the view scrolling by whole lines.
std::size_t FirstShownLine(const platform::TextBox& box) {
  return static_cast<std::size_t>(ViewOf(box).verticalScrollBar()->value());
}

void ScrollToLine(platform::TextBox& box, std::size_t line) {
  QScrollBar& bar = *ViewOf(box).verticalScrollBar();
  // Limited to INT_MAX before the cast so that a huge line cannot turn negative. The bar then
  // holds the value within its own range, so a line past the end scrolls as far as it goes.
  bar.setValue(static_cast<int>(std::min<std::size_t>(line, INT_MAX)));
}

// These are the editing's own positions, not passed through TextPosition() as CursorPosition()
// does.
Selection SelectionOf(const platform::TextBox& box) {
  const platform::text::TextEditing& editing = ViewOf(box).editing();
  return {editing.cursor(), editing.anchor()};
}

// A cursor of no width paints nothing, so its blinking cannot change the pixels compared. The
// width is not put back afterwards.
void HideTextCursor(platform::TextBox& box) {
  ViewOf(box).setCursorWidth(0);
}

std::size_t CursorPosition(const platform::TextBox& box) {
  const platform::text::TextEditing& editing = ViewOf(box).editing();
  return TextPosition(editing.text(), editing.cursor());
}

int CursorColumn(platform::TextBox& box) {
  platform::backend::TextView& view = ViewOf(box);
  // The cursor's rectangle is in viewport coordinates; mapping it to the view adds the viewport's
  // offset. With the viewport at x 2 and the cursor at 10, the result is 12.
  return view.viewport()->mapTo(&view, view.cursorRect().topLeft()).x();
}

// Leaves the button down as far as the control knows; Release() is the other half, and Click()
// does both.
void Press(platform::Control& control, platform::MouseButton button) {
  qt::Press(WidgetOf(control), ToQt(button));
}

void Release(platform::Control& control, platform::MouseButton button) {
  qt::Release(WidgetOf(control), ToQt(button));
}

void Click(platform::Control& control, platform::MouseButton button) {
  qt::Click(WidgetOf(control), ToQt(button));
}

void DoubleClick(platform::Control& control) {
  QWidget* widget = WidgetOf(control);
  // As Qt delivers one: the second press comes as a double-click event.
  qt::SendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton);
  qt::SendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton);
  // Stands in for the second press, and the release after it completes the sequence, so the
  // control is not left with a button down.
  qt::SendMouse(widget, QEvent::MouseButtonDblClick, Qt::LeftButton);
  qt::SendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton);
}

void PressAt(platform::Control& control, Point at, platform::MouseButton button,
             platform::ShiftMask modifiers) {
  QPointF local(at.x, at.y);
  // The event goes to the widget MouseTarget() picks, which need not be the control's own, so the
  // global position is mapped from that widget.
  QWidget* widget = qt::MouseTarget(WidgetOf(control), local);
  QMouseEvent event(QEvent::MouseButtonPress, local, widget->mapToGlobal(local), ToQt(button),
                    ToQt(button), ToQt(modifiers));
  QCoreApplication::sendEvent(widget, &event);
}

platform::Color PixelAt(const platform::Form& form, int x, int y) {
  return FromQt(WidgetOf(form)->grab(QRect(x, y, 1, 1)).toImage().pixel(0, 0));
}

// Painted by the form's widgets on request, so windows lying over the form do not matter, unlike
// in ScreenArea().
Image Region(const platform::Form& form, const Rect& area) {
  return FromQt(WidgetOf(form)->grab(QRect(area.x, area.y, area.width, area.height)).toImage());
}

Image Screenshot(const platform::Form& form) {
  return FromQt(qt::Screenshot(form));
}

Image ScreenArea(const Rect& area) {
  // Window 0 means the whole screen: this copies what the screen holds, whichever windows it
  // belongs to.
  return FromQt(QGuiApplication::primaryScreen()
                    ->grabWindow(0, area.x, area.y, area.width, area.height)
                    .toImage());
}

Rect RectInForm(const platform::Control& control) {
  return FromQt(qt::RectInForm(control));
}

Rect RectInForm(const platform::Line& line) {
  QWidget* widget = WidgetOf(line);
  return FromQt(QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()));
}

// Qt counts a shown window as visible even when others cover it, so this does not prove that its
// pixels can be seen.
bool ShownOnScreen(const platform::Form& form) {
  return WidgetOf(form)->isVisible();
}

std::u16string TitleShown(const platform::Form& form) {
  // Reads the title held by the native window, not the widget's own property. There is no such
  // window until the form's widget has been created natively, and the title is then empty.
  const QWindow* window = WidgetOf(form)->windowHandle();
  return window ? ToU16(window->title()) : std::u16string();
}

Rect OuterFrame(const platform::Form& form) {
  return FromQt(qt::OuterFrame(form));
}

Rect ClientArea(const platform::Form& form) {
  return FromQt(qt::ClientArea(form));
}

// The part of the screen left over by panels and taskbars, where the window system reports them.
Rect WorkArea() {
  return FromQt(QGuiApplication::primaryScreen()->availableGeometry());
}

void CloseAsUser(platform::Form& form) {
  // Goes through a close event, as the title bar's button does, so the form can refuse; whether it
  // did is not reported.
  WidgetOf(form)->close();
}

FrameSize FrameCounted(const platform::Form& form) {
  // A form without a border counts no frame; the other styles all get the same nominal size.
  if (form.BorderStyle() == platform::Border::None) return {};
  return {platform::backend::kNominalFrame.width, platform::backend::kNominalFrame.height};
}

const WindowSystem& TheWindowSystem() {
  static const WindowSystem qt{.nominalFrame = true};
  return qt;
}

// Counts the events of one type that reach a widget.
struct Watch::Counter : QObject {
  Counter(QWidget* widget, QEvent::Type counted) : type(counted) {
    // Qt drops the filter when either object is destroyed, so the widget and its counter may go in
    // any order.
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type) ++count;
    // False passes the event on, so watching a widget does not change what it does.
    return false;
  }
  QEvent::Type type;
  int count = 0;
};

Watch::Watch(std::unique_ptr<Counter> counter) : counter_(std::move(counter)) {}
// Defaulted here because the unique_ptr needs the complete Counter to destroy it.
Watch::~Watch() = default;
int Watch::count() const {
  return counter_->count;
}

// Counting starts with the construction; title changes made earlier are not included.
TitleWatch::TitleWatch(const platform::Form& form)
    : Watch(std::make_unique<Counter>(WidgetOf(form), QEvent::WindowTitleChange)) {}

// Several update() calls made before the event loop runs can merge into one paint event, so the
// count is of paints, not of requests.
PaintWatch::PaintWatch(const platform::Control& control)
    : Watch(std::make_unique<Counter>(WidgetOf(control), QEvent::Paint)) {}

std::u16string ToolTipShown(platform::Control& control) {
  QWidget* widget = WidgetOf(control);
  // A tip hides with a delay; the one before must be gone first.
  QToolTip::hideText();
  // The wait runs the event loop, which the hiding of the old tip needs; a tip still visible would
  // pass for this control's.
  WaitUntil([] { return !QToolTip::isVisible(); }, 2000);
  const QPoint at = widget->rect().center();
  QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
  QCoreApplication::sendEvent(widget, &event);
  // Empty when the control answered the event without showing a tip.
  return ToU16(QToolTip::isVisible() ? QToolTip::text() : QString());
}

std::u16string AccessibleName(const platform::Control& control) {
  QAccessibleInterface* accessible = AccessibleOf(control);
  return accessible ? ToU16(accessible->text(QAccessible::Name)) : std::u16string();
}

// Roles without a counterpart here, a check box for example, come out as Other, as does a control
// with no accessible interface.
Role AccessibleRole(const platform::Control& control) {
  QAccessibleInterface* accessible = AccessibleOf(control);
  if (accessible == nullptr) return Role::Other;
  switch (accessible->role()) {
    case QAccessible::Button:
      return Role::Button;
    case QAccessible::StaticText:
      return Role::StaticText;
    case QAccessible::EditableText:
      return Role::EditableText;
    case QAccessible::Window:
      return Role::Window;
    default:
      return Role::Other;
  }
}

bool PressAsScreenReader(platform::Control& control) {
  QAccessibleInterface* accessible = AccessibleOf(control);
  QAccessibleActionInterface* actions = accessible ? accessible->actionInterface() : nullptr;
  const QString press = QAccessibleActionInterface::pressAction();
  // Nothing is done unless the control itself offers the press action, so false means a screen
  // reader could not press it.
  if (actions == nullptr || !actions->actionNames().contains(press)) return false;
  actions->doAction(press);
  return true;
}

std::optional<ModalBox> OpenModalBox() {
  QDialog* box = OpenDialog();
  // A dialog that exists but is not visible counts as no box.
  if (box == nullptr || !box->isVisible()) return std::nullopt;
  ModalBox shown;
  shown.title = ToU16(box->windowTitle());
  // Labels without text, such as one that holds only the icon, are left out of the texts.
  for (QLabel* label : box->findChildren<QLabel*>())
    if (!label->text().isEmpty()) shown.texts.push_back(ToU16(label->text()));
  if (QPushButton* button = DefaultButtonOf(*box)) shown.defaultButton = ToU16(button->text());
  // A pass of its own over the same labels, for pictures; if several had one, the last would be
  // kept.
  for (QLabel* label : box->findChildren<QLabel*>())
    if (!label->pixmap().isNull()) shown.icon = FromQt(label->pixmap().toImage());
  shown.owner = OwnerOf(*box);
  return shown;
}

bool PressDefaultButton() {
  QDialog* box = OpenDialog();
  QPushButton* button = box ? DefaultButtonOf(*box) : nullptr;
  if (button == nullptr) return false;
  // click() runs the button's handlers before it returns, and these may close the box, so neither
  // pointer is used after it.
  button->click();
  return true;
}

void RunSoon(std::function<void()> action) {
  // A timer of 0 fires once the event loop gets control, not within this call. An action queued
  // just before a modal box opens therefore runs inside that box's own loop and can inspect or
  // close it.
  QTimer::singleShot(0, std::move(action));
}

// Counts from this call, but fires only while some event loop runs, as in RunEventsFor() or
// WaitUntil().
void RunAfter(int milliseconds, std::function<void()> action) {
  QTimer::singleShot(milliseconds, std::move(action));
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  // Testing the condition first means that one already met returns at once, and that what the last
  // wait brought about still counts.
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(5);
  }
  return true;
}

void RunEventsFor(int milliseconds) {
  QTest::qWait(milliseconds);
}

// Waits for forms that were already unloaded; false means that the runtime still held one when the
// time was up.
bool WaitForUnloadedForms(int timeoutMs) {
  return WaitUntil([] { return platform::backend::TheRuntimeCore().unloaded.empty(); }, timeoutMs);
}

}  // namespace driver
