// The test driver on Qt: events sent to the controls' widgets, pixels from
// what the widgets paint, the screen reader's view through QAccessible.
#include "driver.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <utility>

#include "gui_test.h"
#include "platform/qt/convert.h"
#include "platform/qt/text_view.h"
#include "text_position.h"

namespace driver {

namespace {

using platform::backend::ToU16;

Rect FromQt(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

platform::Color FromQt(QRgb pixel) {
  return platform::rgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

Qt::KeyboardModifiers ToQt(platform::ShiftMask modifiers) {
  Qt::KeyboardModifiers qt = Qt::NoModifier;
  if (platform::Holds(modifiers, platform::ShiftMask::Shift)) qt |= Qt::ShiftModifier;
  if (platform::Holds(modifiers, platform::ShiftMask::Ctrl)) qt |= Qt::ControlModifier;
  if (platform::Holds(modifiers, platform::ShiftMask::Alt)) qt |= Qt::AltModifier;
  return qt;
}

Qt::Key ToQt(Key key) {
  if (key <= Key::Z) return static_cast<Qt::Key>(Qt::Key_A + static_cast<int>(key));
  switch (key) {
    case Key::Return:
      return Qt::Key_Return;
    case Key::BackSpace:
      return Qt::Key_Backspace;
    case Key::Delete:
      return Qt::Key_Delete;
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
    case Key::Tab:
      return Qt::Key_Tab;
    case Key::Escape:
      return Qt::Key_Escape;
    case Key::KeypadEnter:
      return Qt::Key_Enter;
    default:
      return Qt::Key_unknown;
  }
}

platform::backend::TextView& ViewOf(const platform::TextBox& box) {
  return *qobject_cast<platform::backend::TextView*>(testsupport::widgetOf(box));
}

QAccessibleInterface* AccessibleOf(const platform::Control& control) {
  return QAccessible::queryAccessibleInterface(testsupport::widgetOf(control));
}

// The default button of a dialog: the one marked so, else the only one.
QPushButton* DefaultButtonOf(QDialog& box) {
  const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
  for (QPushButton* button : buttons)
    if (button->isDefault()) return button;
  return buttons.size() == 1 ? buttons.front() : nullptr;
}

Image FromQt(const QImage& picture) {
  return testsupport::toImage(picture);
}

// The form whose window a dialog is modal to.
const platform::Form* OwnerOf(const QDialog& box) {
  if (box.windowModality() != Qt::WindowModal) return nullptr;
  for (const platform::Form* form : platform::Forms())
    if (testsupport::widgetOf(*form) == box.parentWidget()) return form;
  return nullptr;
}

QDialog* OpenDialog() {
  return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

}  // namespace

void typeKey(platform::TextBox& box, Key key, platform::ShiftMask modifiers) {
  if (key > Key::Z) {
    const Qt::KeyboardModifiers keypad =
        key == Key::KeypadEnter ? Qt::KeypadModifier : Qt::NoModifier;
    testsupport::pressKey(box, ToQt(key), ToQt(modifiers) | keypad);
    return;
  }
  // A letter carries its text, a capital with Shift, as a keyboard's does.
  const char first = platform::Holds(modifiers, platform::ShiftMask::Shift) ? 'A' : 'a';
  QTest::keyClick(testsupport::widgetOf(box), char(first + static_cast<int>(key)), ToQt(modifiers));
}

void typeText(platform::TextBox& box, std::u16string_view text) {
  testsupport::typeText(box, text);
}

void paste(platform::TextBox& box, std::u16string_view text) {
  testsupport::paste(box, text);
}

std::u16string_view clipboardCarries(std::u16string_view text) {
  return text;
}

std::size_t screenLineCount(platform::TextBox& box) {
  platform::text::TextLayout& layout = ViewOf(box).layout();
  layout.lineOf(ViewOf(box).editing().text().size());
  return layout.lineCount();
}

std::size_t screenLineOf(platform::TextBox& box, std::size_t position) {
  platform::backend::TextView& view = ViewOf(box);
  return view.layout().lineOf(StoredPosition(view.editing().text(), position));
}

std::size_t firstShownLine(const platform::TextBox& box) {
  return static_cast<std::size_t>(ViewOf(box).verticalScrollBar()->value());
}

void scrollToLine(platform::TextBox& box, std::size_t line) {
  QScrollBar& bar = *ViewOf(box).verticalScrollBar();
  bar.setValue(static_cast<int>(std::min<std::size_t>(line, INT_MAX)));
}

void hideTextCursor(platform::TextBox& box) {
  ViewOf(box).setCursorWidth(0);
}

void press(platform::Control& control, platform::MouseButton button) {
  testsupport::press(control, button);
}

void release(platform::Control& control, platform::MouseButton button) {
  testsupport::release(control, button);
}

void click(platform::Control& control, platform::MouseButton button) {
  testsupport::click(control, button);
}

void doubleClick(platform::Control& control) {
  testsupport::doubleClick(control);
}

void pressAt(platform::Control& control, Point at, platform::MouseButton button,
             platform::ShiftMask modifiers) {
  testsupport::pressAt(control, QPoint(at.x, at.y), button, ToQt(modifiers));
}

platform::Color pixelAt(const platform::Form& form, int x, int y) {
  return FromQt(testsupport::pixelAt(form, x, y));
}

Image region(const platform::Form& form, const Rect& area) {
  return FromQt(
      testsupport::widgetOf(form)->grab(QRect(area.x, area.y, area.width, area.height)).toImage());
}

Image screenshot(const platform::Form& form) {
  return FromQt(testsupport::screenshot(form));
}

Image screenArea(const Rect& area) {
  return FromQt(QGuiApplication::primaryScreen()
                    ->grabWindow(0, area.x, area.y, area.width, area.height)
                    .toImage());
}

Rect rectInForm(const platform::Control& control) {
  return FromQt(testsupport::rectInForm(control));
}

Rect rectInForm(const platform::Line& line) {
  QWidget* widget = testsupport::widgetOf(line);
  return FromQt(QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()));
}

bool shownOnScreen(const platform::Form& form) {
  return testsupport::widgetOf(form)->isVisible();
}

std::u16string titleShown(const platform::Form& form) {
  const QWindow* window = testsupport::widgetOf(form)->windowHandle();
  return window ? ToU16(window->title()) : std::u16string();
}

Rect outerFrame(const platform::Form& form) {
  return FromQt(testsupport::outerFrame(form));
}

Rect clientArea(const platform::Form& form) {
  return FromQt(testsupport::clientArea(form));
}

Rect workArea() {
  return FromQt(QGuiApplication::primaryScreen()->availableGeometry());
}

void closeAsUser(platform::Form& form) {
  testsupport::widgetOf(form)->close();
}

// Counts the events of one type that reach a widget.
struct Watch::Counter : QObject {
  Counter(QWidget* widget, QEvent::Type counted) : type(counted) {
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type) ++count;
    return false;
  }
  QEvent::Type type;
  int count = 0;
};

Watch::Watch(std::unique_ptr<Counter> counter) : counter_(std::move(counter)) {}
Watch::~Watch() = default;
int Watch::count() const {
  return counter_->count;
}

TitleWatch::TitleWatch(const platform::Form& form)
    : Watch(std::make_unique<Counter>(testsupport::widgetOf(form), QEvent::WindowTitleChange)) {}

PaintWatch::PaintWatch(const platform::Control& control)
    : Watch(std::make_unique<Counter>(testsupport::widgetOf(control), QEvent::Paint)) {}

std::u16string toolTipShown(platform::Control& control) {
  return testsupport::toolTipShown(control);
}

std::u16string accessibleName(const platform::Control& control) {
  QAccessibleInterface* accessible = AccessibleOf(control);
  return accessible ? ToU16(accessible->text(QAccessible::Name)) : std::u16string();
}

Role accessibleRole(const platform::Control& control) {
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

bool pressAsScreenReader(platform::Control& control) {
  QAccessibleInterface* accessible = AccessibleOf(control);
  QAccessibleActionInterface* actions = accessible ? accessible->actionInterface() : nullptr;
  const QString press = QAccessibleActionInterface::pressAction();
  if (actions == nullptr || !actions->actionNames().contains(press)) return false;
  actions->doAction(press);
  return true;
}

std::optional<ModalBox> openModalBox() {
  QDialog* box = OpenDialog();
  if (box == nullptr || !box->isVisible()) return std::nullopt;
  ModalBox shown;
  shown.title = ToU16(box->windowTitle());
  for (QLabel* label : box->findChildren<QLabel*>())
    if (!label->text().isEmpty()) shown.texts.push_back(ToU16(label->text()));
  if (QPushButton* button = DefaultButtonOf(*box)) shown.defaultButton = ToU16(button->text());
  for (QLabel* label : box->findChildren<QLabel*>())
    if (!label->pixmap().isNull()) shown.icon = FromQt(label->pixmap().toImage());
  shown.owner = OwnerOf(*box);
  return shown;
}

bool pressDefaultButton() {
  QDialog* box = OpenDialog();
  QPushButton* button = box ? DefaultButtonOf(*box) : nullptr;
  if (button == nullptr) return false;
  button->click();
  return true;
}

void runSoon(std::function<void()> action) {
  QTimer::singleShot(0, std::move(action));
}

void runAfter(int milliseconds, std::function<void()> action) {
  QTimer::singleShot(milliseconds, std::move(action));
}

platform::Application& application() {
  return testsupport::application();
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
  return testsupport::waitUntil(done, timeoutMs);
}

void runEventsFor(int milliseconds) {
  testsupport::runEventsFor(milliseconds);
}

bool waitForUnloadedForms(int timeoutMs) {
  return testsupport::waitForUnloadedForms(timeoutMs);
}

}  // namespace driver
