// The Resize layout under a real X server and window manager, where a window
// has a frame and a title bar: the layout follows the outer size, wider and
// higher than the client area, and minimising and restoring go through the
// window manager.
#include <gtest/gtest.h>

#include "layout_probe.h"
#include "mainwin/frm_estand.h"
#include "tests/support/driver.h"
#include "window_driver.h"

namespace {

using layout_probe::LayoutOf;

// The window manager frames a new window a moment after it is shown; the
// outer size counts a frame from the start.
class ResizeLayoutX11Test : public layout_probe::WatchedWindowTest {
 protected:
  void SetUp() override {
    EXPECT_LT(window_.ClientWidth(), window_.Width());
    EXPECT_LT(window_.ClientHeight(), window_.Height());
    ASSERT_TRUE(driver::WaitUntil(
        [&] { return driver::OuterFrame(window_) != driver::ClientArea(window_); }));
  }
};

TEST_F(ResizeLayoutX11Test, LayoutFollowsTheOuterSizeFrameIncluded) {
  ASSERT_TRUE(watch_.ResizeTo(15000, 9000));
  EXPECT_LT(window_.ClientWidth(), 15000);
  EXPECT_LT(window_.ClientHeight(), 9000);
  EXPECT_EQ(LayoutOf(window_), layout_probe::DesignedTable15000By9000());
}

TEST_F(ResizeLayoutX11Test, MinimisingChangesNothingAndRestoringLaysOutAgain) {
  ASSERT_TRUE(watch_.ResizeTo(15000, 9000));
  const layout_probe::Layout before = LayoutOf(window_);

  int since = watch_.passes();
  window_.setWindowState(platform::State::Minimized);
  ASSERT_TRUE(driver::WaitUntil([&] {
    return watch_.passes() > since && window_.WindowState() == platform::State::Minimized;
  }));
  EXPECT_EQ(LayoutOf(window_), before);

  since = watch_.passes();
  window_.setWindowState(platform::State::Normal);
  ASSERT_TRUE(watch_.AwaitPass(since, 15000, 9000, platform::State::Normal));
  EXPECT_EQ(LayoutOf(window_), before);
}

}  // namespace
