// The main window's Resize layout, driven by setting the outer size through
// the platform. Under the offscreen platform a window has no frame, so its
// outer size equals its client size; sizes here are whole pixels (multiples
// of 15 twips) so that the window takes them exactly, where the window
// system allows them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "layout_probe.h"
#include "mainwin/frm_estand.h"
#include "tests/support/driver.h"
#include "window_driver.h"

namespace {

using layout_probe::Layout;
using layout_probe::LayoutFor;
using layout_probe::LayoutOf;
using layout_probe::OuterSize;
using layout_probe::PassWatch;
using mainwin::frmEstand;
using platform::Twips;

class ResizeLayoutTest : public layout_probe::WatchedWindowTest {};

TEST_F(ResizeLayoutTest, FirstShowLaysTheWindowOutForItsOwnSize) {
  EXPECT_EQ(LayoutOf(window_), LayoutFor(window_.Width(), window_.Height()));
}

TEST_F(ResizeLayoutTest, OuterSize15000By9000GivesTheDesignedTable) {
  ASSERT_TRUE(watch_.ResizeTo(15000, 9000));
  EXPECT_EQ(LayoutOf(window_), layout_probe::DesignedTable15000By9000());
}

struct SizeCase {
  const char* name;
  Twips width;
  Twips height;
};

void PrintTo(const SizeCase& row, std::ostream* out) {
  *out << row.name;
}

class ResizeLayoutSizes : public ResizeLayoutTest,
                          public ::testing::WithParamInterface<SizeCase> {};

// Narrow windows put the button group at a negative left, set as computed,
// and the count bar at the top bar's left edge, which it never passes; an
// odd width puts them at half twips; 600 wide leaves the text box no width;
// 1305 high leaves the editing area 5 twips. On Windows the window system
// keeps the window from under 600 wide and from over the screen: it is laid
// out for the size it took.
TEST_P(ResizeLayoutSizes, FollowsTheOuterSizeUnrounded) {
  const SizeCase& size = GetParam();
  OuterSize taken;
  ASSERT_TRUE(watch_.ResizeAsAllowed(size.width, size.height, taken));
  EXPECT_EQ(LayoutOf(window_), LayoutFor(taken.width, taken.height));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeLayoutSizes,
                         ::testing::Values(SizeCase{"narrower_than_the_buttons", 5010, 4005},
                                           SizeCase{"narrower_than_the_count_bar", 9990, 6000},
                                           SizeCase{"odd_width", 12345, 6795},
                                           SizeCase{"no_width_for_the_text_box", 600, 3000},
                                           SizeCase{"lowest_that_passes", 8010, 1305},
                                           SizeCase{"huge", 60000, 45000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResizeLayoutTest, TooLowKeepsTheLastLayoutThatPassed) {
  ASSERT_TRUE(watch_.ResizeTo(15000, 9000));
  const Layout passed = LayoutOf(window_);

  ASSERT_TRUE(watch_.ResizeTo(15000, 1200));
  EXPECT_EQ(LayoutOf(window_), passed);
  OuterSize taken;  // on Windows as low as the window system allows
  ASSERT_TRUE(watch_.ResizeAsAllowed(9990, 150, taken));
  ASSERT_LT(taken.height, 1300) << "still too low for the editing area";
  EXPECT_EQ(LayoutOf(window_), passed);

  ASSERT_TRUE(watch_.ResizeTo(12345, 6795));
  EXPECT_EQ(LayoutOf(window_), LayoutFor(12345, 6795));
}

TEST_F(ResizeLayoutTest, TooNarrowSetsTheEditingFrameAndKeepsTheRest) {
  ASSERT_TRUE(watch_.ResizeTo(15000, 9000));
  Layout expected = LayoutOf(window_);
  expected["frmeTexto.Width"] = 450;
  expected["frmeTexto.Height"] = 4700;
  expected["txtCont.Height"] = 4700;

  OuterSize taken;
  ASSERT_TRUE(watch_.ResizeAsAllowed(450, 6000, taken));
  if (driver::TheWindowSystem().limitsSizes) {
    // The window system keeps the window wider than 600 (1680 under Wine): a
    // Windows user never sees this pass, and the window is laid out in full.
    ASSERT_GT(taken.width, 600);
    EXPECT_EQ(LayoutOf(window_), LayoutFor(taken.width, 6000));
  } else {
    EXPECT_EQ(LayoutOf(window_), expected);
  }

  ASSERT_TRUE(watch_.ResizeTo(5010, 4005));
  EXPECT_EQ(LayoutOf(window_), LayoutFor(5010, 4005));
}

TEST_F(ResizeLayoutTest, MinimisedChangesNothingAndRestoringLaysOutAgain) {
  ASSERT_TRUE(watch_.ResizeTo(15000, 9000));
  const Layout before = LayoutOf(window_);

  window_.setWindowState(platform::State::Minimized);
  ASSERT_TRUE(
      driver::WaitUntil([&] { return window_.WindowState() == platform::State::Minimized; }));
  window_.setWidth(9990);
  window_.setHeight(6000);
  ASSERT_TRUE(
      driver::WaitUntil([&] { return window_.Width() == 9990 && window_.Height() == 6000; }));
  window_.onResize();  // a pass of the minimised window at its new size, raised or not
  EXPECT_EQ(LayoutOf(window_), before);

  const int since = watch_.passes();
  window_.setWindowState(platform::State::Normal);
  // Under Wine a restore so soon after the minimise races the window
  // manager, whose late word of the minimise can minimise the window again:
  // the restore is asked again while the window is minimised, as a user
  // would click it again (elsewhere the window is restored at once).
  driver::WaitUntil([&] {
    if (window_.WindowState() == platform::State::Minimized)
      window_.setWindowState(platform::State::Normal);
    return watch_.passes() > since;
  });
  ASSERT_TRUE(watch_.AwaitPass(since, 9990, 6000, platform::State::Normal));
  EXPECT_EQ(LayoutOf(window_), LayoutFor(9990, 6000));
}

TEST_F(ResizeLayoutTest, ResizingOneWindowLeavesTheOthersAsTheyWere) {
  frmEstand& other = window_driver::OpenWindow();
  PassWatch otherWatch(other);
  ASSERT_TRUE(otherWatch.ResizeTo(9990, 6000));
  const Layout otherBefore = LayoutOf(other);
  const int otherPasses = otherWatch.passes();

  ASSERT_TRUE(watch_.ResizeTo(5010, 4005));
  ASSERT_TRUE(watch_.ResizeTo(15000, 1200));
  ASSERT_TRUE(watch_.ResizeTo(15000, 9000));

  EXPECT_EQ(LayoutOf(window_), LayoutFor(15000, 9000));
  EXPECT_EQ(LayoutOf(other), otherBefore);
  EXPECT_EQ(otherWatch.passes(), otherPasses);
}

}  // namespace
