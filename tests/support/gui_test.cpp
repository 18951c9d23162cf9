/*
 * Drives real widgets in tests by building Qt events and handing them straight to the widget
 * behind a control, then reading back geometry, pixels and tooltips. Helpers that take a platform
 * object resolve it to its QWidget through PeerAccess, and from there on the work is plain Qt.
 * RunTests() has to be running first: it picks the Qt platform, makes the Application and
 * publishes it through a file-level pointer. Events sent here are handled before the helper
 * returns, while timers and deferred deletions need the waiting helpers to run the loop.
 */
#include "gui_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTemporaryFile>
#include <QTest>
#include <QToolTip>
#include <cstdlib>
#include <string_view>

#include "platform/application.h"
#include "platform/core/peer_access.h"
#include "platform/icon.h"
#include "platform/qt/convert.h"
#include "platform/qt/peer.h"
#include "platform/qt/runtime.h"
#include "res/program_info.h"

namespace testsupport {

using platform::backend::ToQString;

namespace {
// Points at a local of RunTests() and owns nothing; it is null except while RUN_ALL_TESTS() runs.
platform::Application* theApplication = nullptr;
}  // namespace

// Precondition: called from within a running test, when the pointer is set.
platform::Application& application() {
  return *theApplication;
}

void UseOffscreenPlatform() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // Only an unset variable or the bare word "offscreen" goes on to the generated configuration; a
  // value with options, such as "offscreen:configfile=...", differs from the bare word and is
  // kept.
  if (platform && std::string_view(platform) != "offscreen") return;
  // The offscreen screen, 800 x 600 unless told, made as large as the X
  // servers of the tests, where a main window fits.
  static QTemporaryFile config(QDir::tempPath() + QStringLiteral("/offscreen-XXXXXX.json"));
  // Opening creates the file and fills in the XXXXXX, so fileName() is asked for only afterwards.
  // The object is static because its destructor deletes the file, which Qt reads later, when the
  // Application is made.
  if (config.open()) {
    config.write(
        R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1280, "height": 1024}]})");
    // Qt opens the file by name while it is still open here, so the bytes must have left the
    // buffer by then.
    config.flush();
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName().toStdString()).c_str(),
           1);
  } else {
    // Without the file the tests still run, on the offscreen platform's default screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
}

int RunTests(int argc, char** argv) {
  // GoogleTest removes its own flags from argc and argv, so the Application is not handed them.
  testing::InitGoogleTest(&argc, argv);
  UseOffscreenPlatform();
  // Qt reads QT_QPA_PLATFORM while the Application is constructed, so the variable has to be set
  // before this line.
  platform::Application application(argc, argv, res::ProgramInfo());
  theApplication = &application;
  const int status = RUN_ALL_TESTS();
  theApplication = nullptr;
  return status;
}

QWidget* widgetOf(const platform::Control& control) {
  return platform::backend::PeerAccess::of(control).widget();
}
QWidget* widgetOf(const platform::Form& form) {
  return platform::backend::PeerAccess::of(form).widget();
}
QWidget* widgetOf(const platform::Line& line) {
  return platform::backend::PeerAccess::of(line).widget();
}

namespace {

// Both events live on the stack: sendEvent() delivers before it returns and takes no ownership.
void sendKey(QWidget* widget, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(widget, &release);
}

// The key a keyboard would report for a character; keys with no code of
// their own only carry their text.
Qt::Key keyFor(char16_t unit) {
  // Qt has one code for both cases of a letter, that of the capital: 'c' gives Key_A + 2, which is
  // Key_C.
  if (unit >= u'a' && unit <= u'z') return static_cast<Qt::Key>(Qt::Key_A + (unit - u'a'));
  // In these ranges Qt's key codes equal the character codes, so '7' (0x37) is Key_7. Characters
  // outside them, such as '[', end as Key_unknown.
  if ((unit >= u'A' && unit <= u'Z') || (unit >= u' ' && unit <= u'@'))
    return static_cast<Qt::Key>(unit);
  return Qt::Key_unknown;
}

Qt::MouseButton toQt(platform::MouseButton button) {
  switch (button) {
    case platform::MouseButton::Right:
      return Qt::RightButton;
    case platform::MouseButton::Middle:
      return Qt::MiddleButton;
    default:
      return Qt::LeftButton;
  }
}

void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button) {
  const QPointF at = QRectF(widget->rect()).center();
  // A Qt mouse event lists the buttons held after it happened: none after this release, the button
  // itself after a press or double click.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

void typeText(platform::TextBox& box, std::u16string_view text) {
  QWidget* widget = widgetOf(box);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u'\r' || unit == u'\n') {
      // The LF of a CR LF is skipped here, so "a\r\nb" types a, one Return and b, while "\n\r"
      // types two Returns.
      if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      sendKey(widget, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
      continue;
    }
    // A complete surrogate pair travels in one event that carries both units; a lone surrogate is
    // sent by itself as one unit.
    const bool pair =
        QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1]);
    sendKey(widget, keyFor(unit), ToQString(text.substr(i, pair ? 2 : 1)), Qt::NoModifier);
    if (pair) ++i;
  }
}

// No text is passed on; QTest works it out from the key.
void pressKey(platform::TextBox& box, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(widgetOf(box), key, modifiers);
}

// The text stays on the clipboard afterwards, in place of what was there.
void paste(platform::TextBox& box, std::u16string_view text) {
  QGuiApplication::clipboard()->setText(ToQString(text));
  QTest::keyClick(widgetOf(box), Qt::Key_V, Qt::ControlModifier);
}

void press(platform::Control& control, platform::MouseButton button) {
  press(widgetOf(control), toQt(button));
}
void release(platform::Control& control, platform::MouseButton button) {
  release(widgetOf(control), toQt(button));
}
void click(platform::Control& control, platform::MouseButton button) {
  click(widgetOf(control), toQt(button));
}

// The point counts from the widget's own top left corner. Only the press is sent, so the matching
// release is left to the caller.
void pressAt(platform::Control& control, QPoint at, platform::MouseButton button,
             Qt::KeyboardModifiers modifiers) {
  QWidget* widget = widgetOf(control);
  const QPointF local(at);
  QMouseEvent event(QEvent::MouseButtonPress, local, widget->mapToGlobal(local), toQt(button),
                    toQt(button), modifiers);
  QCoreApplication::sendEvent(widget, &event);
}

void doubleClick(platform::Control& control) {
  QWidget* widget = widgetOf(control);
  // As Qt delivers one: the second press comes as a double-click event.
  sendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton);
  sendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton);
  // This event replaces the second press, so the widget sees one plain press but two releases.
  sendMouse(widget, QEvent::MouseButtonDblClick, Qt::LeftButton);
  sendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton);
}

void press(QWidget* widget, Qt::MouseButton button) {
  sendMouse(widget, QEvent::MouseButtonPress, button);
}
void release(QWidget* widget, Qt::MouseButton button) {
  sendMouse(widget, QEvent::MouseButtonRelease, button);
}
void click(QWidget* widget, Qt::MouseButton button) {
  press(widget, button);
  release(widget, button);
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  // The condition is tested before the clock, so one that already holds succeeds even with a
  // timeout of 0, and it gets a last test after the final wait.
  while (!done()) {
    if (deadline.hasExpired()) return false;
    // Besides handling events, qWait() carries out deferred deletions, which processEvents() alone
    // may leave pending.
    QTest::qWait(5);
  }
  return true;
}

void runEventsFor(int milliseconds) {
  QTest::qWait(milliseconds);
}

// Unloads nothing itself; it only polls the runtime's `unloaded` container until that is empty.
bool waitForUnloadedForms(int timeoutMs) {
  return waitUntil([] { return platform::backend::TheRuntimeCore().unloaded.empty(); }, timeoutMs);
}

// grab() has the widget and its children paint into a pixmap, so other windows lying over the form
// do not show up.
QImage screenshot(const platform::Form& form) {
  return widgetOf(form)->grab().toImage();
}

driver::Image toImage(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  driver::Image image{rgb.width(), rgb.height(), {}};
  // The width is widened first, so the product is computed in std::size_t and not in int.
  image.pixels.reserve(std::size_t(image.width) * image.height);
  // Pixels go in row by row from the top, so (x, y) lands at y * width + x: in a picture 4 wide,
  // (1, 2) is at index 9.
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const QRgb pixel = rgb.pixel(x, y);
      image.pixels.push_back(platform::rgb(qRed(pixel), qGreen(pixel), qBlue(pixel)));
    }
  }
  return image;
}

QRgb pixelAt(const platform::Form& form, int x, int y) {
  // Only the one pixel is grabbed, so it is found at (0, 0) of the resulting image.
  return widgetOf(form)->grab(QRect(x, y, 1, 1)).toImage().pixel(0, 0);
}

QRect rectInForm(const platform::Control& control) {
  QWidget* widget = widgetOf(control);
  return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

QRect visibleRect(const platform::Control& control) {
  QWidget* widget = widgetOf(control);
  QWidget* window = widget->window();
  QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
  // Each ancestor's rectangle is brought into window coordinates and intersected: a control at x
  // 90 and 40 wide, in a container 100 wide at x 0, keeps 10 pixels. One clipped away entirely
  // leaves an empty rectangle.
  for (QWidget* outer = widget->parentWidget(); outer; outer = outer->parentWidget()) {
    const QPoint at = outer == window ? QPoint(0, 0) : outer->mapTo(window, QPoint(0, 0));
    shown &= QRect(at, outer->size());
    // A window can have a parent widget of its own, which does not clip it, so the walk ends here.
    if (outer == window) break;
  }
  return shown;
}

QRect captionRect(const platform::Label& label) {
  const auto* widget = qobject_cast<const QLabel*>(widgetOf(label));
  // A label whose widget is not a QLabel yields an empty rectangle.
  if (!widget) return {};
  const int flags =
      static_cast<int>(widget->alignment()) | (widget->wordWrap() ? Qt::TextWordWrap : 0);
  const QFontMetrics metrics = widget->fontMetrics();
  // The line's box, placed as the alignment places it, then the ink on its
  // baseline: a line's box is higher than its letters.
  const QRect line = metrics.boundingRect(widget->contentsRect(), flags, widget->text());
  // Measured from the baseline, so its top is usually negative. With the line's top at 10, an
  // ascent of 12 and an ink top of -9, the ink starts at 10 + 12 - 9 = 13.
  const QRect ink = metrics.tightBoundingRect(widget->text());
  return ink.translated(line.left(), line.top() + metrics.ascent())
      .translated(widget->mapTo(widget->window(), QPoint(0, 0)));
}

::testing::AssertionResult captionWhole(const platform::Label& label) {
  const QRect text = captionRect(label);
  const QRect shown = visibleRect(label);
  if (shown.contains(text)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "\"" << describe(label.Caption()) << "\": text " << text.x() << "," << text.y() << " "
         << text.width() << "x" << text.height() << " shows in " << shown.x() << "," << shown.y()
         << " " << shown.width() << "x" << shown.height();
}

QRect outerFrame(const platform::Form& form) {
  return widgetOf(form)->frameGeometry();
}

// In screen coordinates, like outerFrame(), so the two can be compared directly.
QRect clientArea(const platform::Form& form) {
  QWidget* widget = widgetOf(form);
  return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

std::u16string toolTipShown(platform::Control& control) {
  QWidget* widget = widgetOf(control);
  // A tip hides with a delay; the one before must be gone first.
  QToolTip::hideText();
  // A tip still fading out would otherwise be read below as this control's answer.
  waitUntil([] { return !QToolTip::isVisible(); }, 2000);
  const QPoint at = widget->rect().center();
  QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
  // Sent directly, so the usual hover delay does not apply.
  QCoreApplication::sendEvent(widget, &event);
  const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
  return platform::backend::ToU16(shown);
}

}  // namespace testsupport
