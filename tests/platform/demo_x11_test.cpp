// The demonstration window on a real X server under a window manager: what
// the server shows is what the widgets painted. The screenshot is kept with
// the test output ($ZURUVAR_SCREENSHOTS, else the test's directory).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "demo_form.h"
#include "gui_test.h"
#include "platform/application.h"

namespace {

TEST(DemoX11, TheScreenShowsTheWindowAsPainted) {
  auto& form = platform::NewForm<demo::DemoForm>();
  form.setStartUpPosition(platform::StartPosition::CenterScreen);
  form.Show();
  ASSERT_TRUE(testsupport::waitUntil(
      [&] { return testsupport::outerFrame(form) != testsupport::clientArea(form); }));

  // Read back from the X server, not from the widgets, once the server shows
  // what the widgets paint at the points looked at.
  const QRect front = testsupport::rectInForm(form.frontSquare);
  const QPoint overlap = front.intersected(testsupport::rectInForm(form.backSquare)).center();
  const QRect bar = testsupport::rectInForm(form.bar);
  const QPoint inBar(bar.right() - 2, bar.center().y());
  QImage screen;
  QImage shown;
  const bool painted = testsupport::waitUntil([&] {
    screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    shown = screen.copy(testsupport::clientArea(form));
    return shown.pixel(overlap) == testsupport::pixelAt(form, overlap.x(), overlap.y()) &&
           shown.pixel(inBar) == testsupport::pixelAt(form, inBar.x(), inBar.y());
  });
  EXPECT_TRUE(painted) << "the screen never showed the window as painted";
  const QRect frame = testsupport::outerFrame(form);
  const char* folder = std::getenv("ZURUVAR_SCREENSHOTS");
  const std::string path = std::string(folder && *folder ? folder : ".") + "/demo_form.png";
  EXPECT_TRUE(screen.copy(frame).save(QString::fromStdString(path), "PNG")) << path;

  EXPECT_EQ(shown.pixel(overlap), qRgb(0, 160, 0));
  EXPECT_EQ(shown.pixel(inBar), qRgb(30, 30, 30));
  form.Unload();
}

}  // namespace
