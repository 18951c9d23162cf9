// The splash on a real screen under openbox: it opens inside the screen's
// available area, centred, and its two captions ("ZURUVAR" and the "x") show
// whole. tests/CMakeLists.txt runs it again on small, scaled and 192 DPI
// screens; each run keeps a screenshot ($ZURUVAR_SCREENSHOTS, else the
// test's directory).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/application.h"
#include "startup/frm_inicio.h"
#include "tests/support/gui_test.h"

namespace {

using startup::frmInicio;

class SplashX11Test : public testing::Test {
 protected:
  void TearDown() override {
    for (platform::Form* form : platform::Forms()) form->Unload();
    testsupport::runEventsFor(50);
  }
};

TEST_F(SplashX11Test, OpensCentredInsideTheAreaWithBothCaptionsWhole) {
  auto& splash = platform::NewForm<frmInicio>();
  splash.Timer3.setEnabled(false);  // no hand-over while the test looks
  splash.Show();
  ASSERT_TRUE(
      testsupport::waitUntil([&] { return testsupport::widgetOf(splash)->isVisible(); }, 15000));
  testsupport::runEventsFor(300);

  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen->availableGeometry();
  testsupport::waitUntil(
      [&] {
        const QPoint off = testsupport::outerFrame(splash).center() - area.center();
        return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
      },
      15000);
  const QRect frame = testsupport::outerFrame(splash);
  EXPECT_TRUE(area.contains(frame));
  EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1) << frame.x();
  EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1) << frame.y();
  EXPECT_TRUE(testsupport::captionWhole(splash.lblWord));
  EXPECT_TRUE(testsupport::captionWhole(splash.lblEsc));

  const double scale = screen->devicePixelRatio();
  const QImage whole = screen->grabWindow(0).toImage();
  const QImage shown = whole.copy(QRect(frame.topLeft() * scale, frame.size() * scale));
  const char* folder = std::getenv("ZURUVAR_SCREENSHOTS");
  const std::string path = std::string(folder && *folder ? folder : ".") + "/splash-" +
                           std::to_string(whole.width()) + "x" + std::to_string(whole.height()) +
                           "-scale-" + QString::number(scale).toStdString() + ".png";
  EXPECT_TRUE(shown.save(QString::fromStdString(path))) << path;
}

}  // namespace
