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
#include <QTest>
#include <QTimer>
#include <utility>

#include "gui_test.h"
#include "platform/qt/convert.h"

namespace driver {

namespace {

using platform::backend::ToU16;

Rect FromQt(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

platform::Color FromQt(QRgb pixel) {
  return platform::rgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

Qt::KeyboardModifiers ToQt(int modifiers) {
  Qt::KeyboardModifiers qt = Qt::NoModifier;
  if (modifiers & platform::kShift) qt |= Qt::ShiftModifier;
  if (modifiers & platform::kCtrl) qt |= Qt::ControlModifier;
  if (modifiers & platform::kAlt) qt |= Qt::AltModifier;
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
    default:
      return Qt::Key_unknown;
  }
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

QDialog* OpenDialog() {
  return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

}  // namespace

void typeKey(platform::TextBox& box, Key key, int modifiers) {
  if (key > Key::Z) {
    testsupport::pressKey(box, ToQt(key), ToQt(modifiers));
    return;
  }
  // A letter carries its text, a capital with Shift, as a keyboard's does.
  const char first = (modifiers & platform::kShift) ? 'A' : 'a';
  QTest::keyClick(testsupport::widgetOf(box), char(first + static_cast<int>(key)), ToQt(modifiers));
}

void typeText(platform::TextBox& box, std::u16string_view text) {
  testsupport::typeText(box, text);
}

void paste(platform::TextBox& box, std::u16string_view text) {
  testsupport::paste(box, text);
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

void pressAt(platform::Control& control, Point at, platform::MouseButton button, int modifiers) {
  testsupport::pressAt(control, QPoint(at.x, at.y), button, ToQt(modifiers));
}

platform::Color pixelAt(const platform::Form& form, int x, int y) {
  return FromQt(testsupport::pixelAt(form, x, y));
}

Image region(const platform::Form& form, const Rect& area) {
  const QImage shown = testsupport::widgetOf(form)
                           ->grab(QRect(area.x, area.y, area.width, area.height))
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  Image image{shown.width(), shown.height(), {}};
  image.pixels.reserve(std::size_t(image.width) * image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) image.pixels.push_back(FromQt(shown.pixel(x, y)));
  return image;
}

Rect rectInForm(const platform::Control& control) {
  return FromQt(testsupport::rectInForm(control));
}

Rect rectInForm(const platform::Line& line) {
  QWidget* widget = testsupport::widgetOf(line);
  return FromQt(QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()));
}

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
  ModalBox shown{ToU16(box->windowTitle()), {}, {}};
  for (QLabel* label : box->findChildren<QLabel*>())
    if (!label->text().isEmpty()) shown.texts.push_back(ToU16(label->text()));
  if (QPushButton* button = DefaultButtonOf(*box)) shown.defaultButton = ToU16(button->text());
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
