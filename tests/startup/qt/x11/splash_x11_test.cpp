// The splash on a real screen under openbox: it opens inside the screen's
// available area, centred, and its two captions ("ZURUVAR" and the "x") show
// whole. tests/CMakeLists.txt runs it again on small, scaled and 192 DPI
// screens; each run keeps a screenshot ($ZURUVAR_SCREENSHOTS, else the
// test's directory).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <cstdlib>
#include <string>

#include "driver.h"
#include "platform/application.h"
#include "startup/frm_inicio.h"
#include "tests/support/qt/driver_qt.h"

namespace {

using startup::frmInicio;

class SplashX11Test : public testing::Test {
 protected:
  void TearDown() override {
    for (platform::Form* form : platform::Forms()) form->Unload();
    driver::RunEventsFor(50);
  }
};

TEST_F(SplashX11Test, OpensCentredInsideTheAreaWithBothCaptionsWhole) {
  auto& splash = platform::NewForm<frmInicio>();
  splash.Timer3.setEnabled(false);  // no hand-over while the test looks
  splash.Show();
  ASSERT_TRUE(driver::WaitUntil([&] { return driver::ShownOnScreen(splash); }, 15000));
  driver::RunEventsFor(300);

  const driver::Rect area = driver::WorkArea();
  const auto offCentre = [&](const driver::Rect& frame) {
    return driver::Point{frame.center().x - area.center().x, frame.center().y - area.center().y};
  };
  driver::WaitUntil(
      [&] {
        const driver::Point off = offCentre(driver::OuterFrame(splash));
        return std::abs(off.x) <= 1 && std::abs(off.y) <= 1;
      },
      15000);
  const driver::Rect frame = driver::OuterFrame(splash);
  EXPECT_EQ(area.intersected(frame), frame) << frame << " outside " << area;
  EXPECT_LE(std::abs(offCentre(frame).x), 1) << frame;
  EXPECT_LE(std::abs(offCentre(frame).y), 1) << frame;
  EXPECT_TRUE(driver::qt::CaptionWhole(splash.lblWord));
  EXPECT_TRUE(driver::qt::CaptionWhole(splash.lblEsc));

  // Named by the screen it was taken on: its size in the pixels windows are
  // placed in, and Qt's scale to the screen's own.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize size = screen->size();
  const std::string name = "splash-" + std::to_string(size.width()) + "x" +
                           std::to_string(size.height()) + "-scale-" +
                           QString::number(screen->devicePixelRatio()).toStdString();
  EXPECT_FALSE(driver::SavePng(driver::ScreenArea(frame), name).empty()) << name;
}

}  // namespace
