// The demonstration window on a real X server under a window manager: what
// the server shows is what the widgets painted. The screenshot is kept with
// the test output ($ZURUVAR_SCREENSHOTS, else the test's directory).
#include <gtest/gtest.h>

#include "demo_form.h"
#include "driver.h"
#include "platform/application.h"

namespace {

using driver::Point;
using driver::Rect;

TEST(DemoX11, TheScreenShowsTheWindowAsPainted) {
  auto& form = platform::NewForm<demo_form::DemoForm>();
  form.setStartUpPosition(platform::StartPosition::CenterScreen);
  form.Show();
  ASSERT_TRUE(
      driver::WaitUntil([&] { return driver::OuterFrame(form) != driver::ClientArea(form); }));

  // Read back from the X server, not from the widgets, once the server shows
  // what the widgets paint at the points looked at.
  const Rect front = driver::RectInForm(form.frontSquare);
  const Point overlap = front.intersected(driver::RectInForm(form.backSquare)).center();
  const Rect bar = driver::RectInForm(form.bar);
  const Point inBar{bar.right() - 2, bar.center().y};
  driver::Image shown;
  const bool painted = driver::WaitUntil([&] {
    shown = driver::ScreenArea(driver::ClientArea(form));
    return shown.at(overlap.x, overlap.y) == driver::PixelAt(form, overlap.x, overlap.y) &&
           shown.at(inBar.x, inBar.y) == driver::PixelAt(form, inBar.x, inBar.y);
  });
  EXPECT_TRUE(painted) << "the screen never showed the window as painted";
  EXPECT_NE(driver::SavePng(driver::ScreenArea(driver::OuterFrame(form)), "demo_form"), "");

  EXPECT_EQ(shown.at(overlap.x, overlap.y), platform::rgb(0, 160, 0));
  EXPECT_EQ(shown.at(inBar.x, inBar.y), platform::rgb(30, 30, 30));
  form.Unload();
}

}  // namespace
