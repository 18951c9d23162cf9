/*
 * Drives and measures Qt forms and controls for tests. RunTests() picks the platform, makes the
 * one Application and publishes it through a file-local pointer while the tests run. Input and
 * measuring functions start from WidgetOf(), which takes a control, form or line to its QWidget
 * through its peer; synthetic mouse events then go through SendMouse(). Most geometry is expressed
 * relative to the widget's top-level window, so the caption's ink and the visible part of a label
 * can be compared directly.
 */
#include "qt/driver_qt.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTemporaryFile>
#include <QTest>
#include <cstdlib>
#include <string_view>

#include "platform/application.h"
#include "platform/core/peer_access.h"
#include "platform/qt/peer.h"
#include "res/program_info.h"

namespace driver {

namespace {
platform::Application* theApplication = nullptr;
}  // namespace

// Valid only while RunTests() is inside RUN_ALL_TESTS(): the pointer is null before and after, and
// is not checked here.
platform::Application& TheApplication() {
  return *theApplication;
}

namespace qt {

void UseOffscreenPlatform() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // Only an unset variable or plain "offscreen" goes on; a value such as
  // "offscreen:configfile=..." differs from it and is left alone.
  if (platform && std::string_view(platform) != "offscreen") return;
  // The offscreen screen, 800 x 600 unless told, made as large as the X
  // servers of the tests, where a main window fits.
  static QTemporaryFile config(QDir::tempPath() + QStringLiteral("/offscreen-XXXXXX.json"));
  // The file is static because a QTemporaryFile deletes itself when destroyed, and Qt opens it by
  // name later.
  if (config.open()) {
    config.write(
        R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1280, "height": 1024}]})");
    // Pushes the buffered text to disk, as the reader opens the file separately.
    config.flush();
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName().toStdString()).c_str(),
           1);
  } else {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
}

int RunTests(int argc, char** argv) {
  // GoogleTest takes its own flags out of argc and argv first, so the Application sees only what
  // remains.
  testing::InitGoogleTest(&argc, argv);
  UseOffscreenPlatform();
  platform::Application application(argc, argv, res::ProgramInfo());
  theApplication = &application;
  const int status = RUN_ALL_TESTS();
  theApplication = nullptr;
  return status;
}

QWidget* WidgetOf(const platform::Control& control) {
  return platform::backend::PeerAccess::Of(control).widget();
}
QWidget* WidgetOf(const platform::Form& form) {
  return platform::backend::PeerAccess::Of(form).widget();
}
QWidget* WidgetOf(const platform::Line& line) {
  return platform::backend::PeerAccess::Of(line).widget();
}

void PressKey(platform::TextBox& box, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(WidgetOf(box), key, modifiers);
}

QWidget* MouseTarget(QWidget* widget, QPointF& at) {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
    // Shifts the point by the viewport's offset: with a viewport at (1, 1), (50, 20) becomes (49,
    // 19).
    at = area->viewport()->mapFrom(area, at);
    return area->viewport();
  }
  return widget;
}

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button) {
  // The middle is taken from the whole widget before retargeting, so a scroll area's frame and
  // scroll bars count towards it.
  QPointF at = QRectF(widget->rect()).center();
  widget = MouseTarget(widget, at);
  // Qt reports the buttons held after the event, so a release no longer includes its own button.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
  // Delivered synchronously: the handlers have run on return, so the event can live on the stack.
  QCoreApplication::sendEvent(widget, &event);
}

void Press(QWidget* widget, Qt::MouseButton button) {
  SendMouse(widget, QEvent::MouseButtonPress, button);
}
void Release(QWidget* widget, Qt::MouseButton button) {
  SendMouse(widget, QEvent::MouseButtonRelease, button);
}
void Click(QWidget* widget, Qt::MouseButton button) {
  Press(widget, button);
  Release(widget, button);
}

QImage Screenshot(const platform::Form& form) {
  return WidgetOf(form)->grab().toImage();
}

Image ToImage(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  Image image{rgb.width(), rgb.height(), {}};
  // Widened before multiplying. Pixels go row by row from the top: in an image 3 wide, (1, 2) is
  // at index 7.
  image.pixels.reserve(std::size_t(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const QRgb pixel = rgb.pixel(x, y);
      image.pixels.push_back(platform::rgb(qRed(pixel), qGreen(pixel), qBlue(pixel)));
    }
  }
  return image;
}

QRect RectInForm(const platform::Control& control) {
  QWidget* widget = WidgetOf(control);
  return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

QRect VisibleRect(const platform::Control& control) {
  QWidget* widget = WidgetOf(control);
  QWidget* window = widget->window();
  QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
  for (QWidget* outer = widget->parentWidget(); outer; outer = outer->parentWidget()) {
    const QPoint at = outer == window ? QPoint(0, 0) : outer->mapTo(window, QPoint(0, 0));
    // A control at x 90, 30 wide, in a container 100 wide keeps 10 pixels; with no overlap the
    // result is empty.
    shown &= QRect(at, outer->size());
    if (outer == window) break;
  }
  return shown;
}

QRect CaptionRect(const platform::Label& label) {
  const auto* widget = qobject_cast<const QLabel*>(WidgetOf(label));
  // CaptionWhole() then fails, since no rectangle contains a null one.
  if (!widget) return {};
  const int flags =
      static_cast<int>(widget->alignment()) | (widget->wordWrap() ? Qt::TextWordWrap : 0);
  const QFontMetrics metrics = widget->fontMetrics();
  // The line's box, placed as the alignment places it, then the ink on its
  // baseline: a line's box is higher than its letters.
  const QRect line = metrics.boundingRect(widget->contentsRect(), flags, widget->text());
  // Measured from the baseline, so its top is usually negative: line top 4, ascent 12 and ink top
  // -9 put the ink at 7.
  const QRect ink = metrics.tightBoundingRect(widget->text());
  return ink.translated(line.left(), line.top() + metrics.ascent())
      .translated(widget->mapTo(widget->window(), QPoint(0, 0)));
}

::testing::AssertionResult CaptionWhole(const platform::Label& label) {
  const QRect text = CaptionRect(label);
  const QRect shown = VisibleRect(label);
  if (shown.contains(text)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "\"" << Describe(label.Caption()) << "\": text " << text.x() << "," << text.y() << " "
         << text.width() << "x" << text.height() << " shows in " << shown.x() << "," << shown.y()
         << " " << shown.width() << "x" << shown.height();
}

QRect OuterFrame(const platform::Form& form) {
  return WidgetOf(form)->frameGeometry();
}

QRect ClientArea(const platform::Form& form) {
  QWidget* widget = WidgetOf(form);
  return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

}  // namespace qt
}  // namespace driver
