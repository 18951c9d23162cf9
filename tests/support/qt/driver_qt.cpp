#include "qt/driver_qt.h"

#include <gtest/gtest.h>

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

platform::Application& application() {
  return *theApplication;
}

namespace qt {

void useOffscreenPlatform() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && std::string_view(platform) != "offscreen") return;
  // The offscreen screen, 800 x 600 unless told, made as large as the X
  // servers of the tests, where a main window fits.
  static QTemporaryFile config(QDir::tempPath() + QStringLiteral("/offscreen-XXXXXX.json"));
  if (config.open()) {
    config.write(
        R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1280, "height": 1024}]})");
    config.flush();
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName().toStdString()).c_str(),
           1);
  } else {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
}

int runTests(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  useOffscreenPlatform();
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

void pressKey(platform::TextBox& box, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(widgetOf(box), key, modifiers);
}

void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button) {
  const QPointF at = QRectF(widget->rect()).center();
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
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

QImage screenshot(const platform::Form& form) {
  return widgetOf(form)->grab().toImage();
}

Image toImage(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  Image image{rgb.width(), rgb.height(), {}};
  image.pixels.reserve(std::size_t(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const QRgb pixel = rgb.pixel(x, y);
      image.pixels.push_back(platform::rgb(qRed(pixel), qGreen(pixel), qBlue(pixel)));
    }
  }
  return image;
}

QRect rectInForm(const platform::Control& control) {
  QWidget* widget = widgetOf(control);
  return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

QRect visibleRect(const platform::Control& control) {
  QWidget* widget = widgetOf(control);
  QWidget* window = widget->window();
  QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
  for (QWidget* outer = widget->parentWidget(); outer; outer = outer->parentWidget()) {
    const QPoint at = outer == window ? QPoint(0, 0) : outer->mapTo(window, QPoint(0, 0));
    shown &= QRect(at, outer->size());
    if (outer == window) break;
  }
  return shown;
}

QRect captionRect(const platform::Label& label) {
  const auto* widget = qobject_cast<const QLabel*>(widgetOf(label));
  if (!widget) return {};
  const int flags =
      static_cast<int>(widget->alignment()) | (widget->wordWrap() ? Qt::TextWordWrap : 0);
  const QFontMetrics metrics = widget->fontMetrics();
  // The line's box, placed as the alignment places it, then the ink on its
  // baseline: a line's box is higher than its letters.
  const QRect line = metrics.boundingRect(widget->contentsRect(), flags, widget->text());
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

QRect clientArea(const platform::Form& form) {
  QWidget* widget = widgetOf(form);
  return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

}  // namespace qt
}  // namespace driver
