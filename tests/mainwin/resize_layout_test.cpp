// The main window's Resize layout, driven by setting the outer size through
// the platform. Under the offscreen platform a window has no frame, so its
// outer size equals its client size; sizes here are whole pixels (multiples
// of 15 twips) so that the window takes them exactly.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "mainwin/frm_estand.h"
#include "tests/support/gui_test.h"
#include "window_driver.h"

namespace {

using mainwin::frmEstand;
using platform::Twips;

// Every position and size the Resize handler writes or keeps, by name.
using Layout = std::map<std::string, Twips>;

void SetBox(Layout& layout, const std::string& name, Twips left, Twips top, Twips width,
            Twips height) {
  layout[name + ".Left"] = left;
  layout[name + ".Top"] = top;
  layout[name + ".Width"] = width;
  layout[name + ".Height"] = height;
}

void SetBox(Layout& layout, const std::string& name, const platform::Control& control) {
  SetBox(layout, name, control.Left(), control.Top(), control.Width(), control.Height());
}

void SetRulerLine(Layout& layout, Twips x1, Twips y1, Twips x2, Twips y2) {
  layout["lnRegla.X1"] = x1;
  layout["lnRegla.Y1"] = y1;
  layout["lnRegla.X2"] = x2;
  layout["lnRegla.Y2"] = y2;
}

Layout LayoutOf(const frmEstand& window) {
  Layout layout;
  SetBox(layout, "frmeTCont", window.frmeTCont);
  SetBox(layout, "frmeSCont", window.frmeSCont);
  SetBox(layout, "frmeTexto", window.frmeTexto);
  SetBox(layout, "txtCont", window.txtCont);
  SetBox(layout, "lblRegla", window.lblRegla);
  SetBox(layout, "frmeBCont", window.frmeBCont);
  SetBox(layout, "frmeLCont", window.frmeLCont);
  const platform::Line& line = window.lnRegla;
  SetRulerLine(layout, line.X1(), line.Y1(), line.X2(), line.Y2());
  return layout;
}

// The layout of an outer size W x H, with the count bar at its base width.
Layout LayoutFor(Twips w, Twips h) {
  Layout layout;
  SetBox(layout, "frmeTCont", 0, 0, w, 365);
  SetBox(layout, "frmeSCont", w / 2 - 12015 / 2.0f - 120, 60, 12015, 255);
  SetBox(layout, "frmeTexto", 0, 360, w, h - 1300);
  SetBox(layout, "txtCont", 360, 0, w - 600, h - 1300);
  SetBox(layout, "lblRegla", 0, 0, 255, h - 1300);
  SetBox(layout, "frmeBCont", 0, h - 935, w, 365);
  SetBox(layout, "frmeLCont", w / 2 - 3127.5f, 60, 6015, 255);
  SetRulerLine(layout, 240, 0, 240, h - 920);
  return layout;
}

// Counts a window's Resize passes and remembers the size and state the last
// one saw, by wrapping the handler the window connected.
class PassWatch {
 public:
  explicit PassWatch(frmEstand& window) : window_(window) {
    window.onResize = [this, handler = std::move(window.onResize)] {
      handler();
      ++passes_;
      lastWidth_ = window_.Width();
      lastHeight_ = window_.Height();
      lastState_ = window_.WindowState();
    };
  }

  // Sets the outer size and runs events until a pass has seen it.
  ::testing::AssertionResult ResizeTo(Twips width, Twips height) {
    const int since = passes_;
    window_.setWidth(width);
    window_.setHeight(height);
    return AwaitPass(since, width, height, platform::State::Normal);
  }

  // Runs events until a pass after the first `since` has seen this size and
  // state.
  ::testing::AssertionResult AwaitPass(int since, Twips width, Twips height,
                                       platform::State state) {
    if (testsupport::waitUntil([&] {
          return passes_ > since && lastWidth_ == width && lastHeight_ == height &&
                 lastState_ == state;
        })) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "no Resize pass saw " << width << " x " << height << "; the last of " << passes_
           << " saw " << lastWidth_ << " x " << lastHeight_;
  }

  int passes() const { return passes_; }

 private:
  frmEstand& window_;
  int passes_ = 0;
  Twips lastWidth_ = -1;
  Twips lastHeight_ = -1;
  platform::State lastState_ = platform::State::Normal;
};

class ResizeLayoutTest : public ::testing::Test {
 protected:
  void TearDown() override { windowdriver::CloseAllWindows(); }

  frmEstand& window_ = windowdriver::OpenWindow();
  PassWatch watch_{window_};
};

TEST_F(ResizeLayoutTest, FirstShowLaysTheWindowOutForItsOwnSize) {
  EXPECT_EQ(LayoutOf(window_), LayoutFor(window_.Width(), window_.Height()));
}

TEST_F(ResizeLayoutTest, OuterSize15000By9000GivesTheDesignedTable) {
  ASSERT_TRUE(watch_.ResizeTo(15000, 9000));
  Layout expected;
  SetBox(expected, "frmeTCont", 0, 0, 15000, 365);
  SetBox(expected, "frmeSCont", 1372.5f, 60, 12015, 255);
  SetBox(expected, "frmeTexto", 0, 360, 15000, 7700);
  SetBox(expected, "txtCont", 360, 0, 14400, 7700);
  SetBox(expected, "lblRegla", 0, 0, 255, 7700);
  SetBox(expected, "frmeBCont", 0, 8065, 15000, 365);
  SetBox(expected, "frmeLCont", 4372.5f, 60, 6015, 255);
  SetRulerLine(expected, 240, 0, 240, 8080);
  EXPECT_EQ(LayoutOf(window_), expected);
}

struct SizeCase {
  const char* name;
  Twips width;
  Twips height;
};

class ResizeLayoutSizes : public ResizeLayoutTest,
                          public ::testing::WithParamInterface<SizeCase> {};

// Narrow windows put both inner bars at negative lefts, set as computed; an
// odd width puts them at half twips; 600 wide leaves the text box no width;
// 1305 high leaves the editing area 5 twips.
TEST_P(ResizeLayoutSizes, FollowsTheOuterSizeUnroundedAndUnclamped) {
  const SizeCase& size = GetParam();
  ASSERT_TRUE(watch_.ResizeTo(size.width, size.height));
  EXPECT_EQ(LayoutOf(window_), LayoutFor(size.width, size.height));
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
  ASSERT_TRUE(watch_.ResizeTo(9990, 15));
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

  ASSERT_TRUE(watch_.ResizeTo(450, 6000));
  EXPECT_EQ(LayoutOf(window_), expected);

  ASSERT_TRUE(watch_.ResizeTo(5010, 4005));
  EXPECT_EQ(LayoutOf(window_), LayoutFor(5010, 4005));
}

TEST_F(ResizeLayoutTest, MinimisedChangesNothingAndRestoringLaysOutAgain) {
  ASSERT_TRUE(watch_.ResizeTo(15000, 9000));
  const Layout before = LayoutOf(window_);

  window_.setWindowState(platform::State::Minimized);
  ASSERT_TRUE(
      testsupport::waitUntil([&] { return window_.WindowState() == platform::State::Minimized; }));
  window_.setWidth(9990);
  window_.setHeight(6000);
  ASSERT_TRUE(
      testsupport::waitUntil([&] { return window_.Width() == 9990 && window_.Height() == 6000; }));
  window_.onResize();  // a pass of the minimised window at its new size, raised or not
  EXPECT_EQ(LayoutOf(window_), before);

  const int since = watch_.passes();
  window_.setWindowState(platform::State::Normal);
  ASSERT_TRUE(watch_.AwaitPass(since, 9990, 6000, platform::State::Normal));
  EXPECT_EQ(LayoutOf(window_), LayoutFor(9990, 6000));
}

TEST_F(ResizeLayoutTest, ResizingOneWindowLeavesTheOthersAsTheyWere) {
  frmEstand& other = windowdriver::OpenWindow();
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
