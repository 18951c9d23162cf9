// A new main window as it first shows: painted near-black around a white
// editing area and a light grey ruler, the text box holding the keyboard
// focus, the client area of its design size, the bars' tooltips, a second
// window that looks the same and is painted on its own, and long counts that
// keep every digit at the opening size.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "mainwin/frm_estand.h"
#include "platform/types.h"
#include "sample_text.h"
#include "tests/support/driver.h"
#include "window_driver.h"

namespace {

using driver::Point;
using driver::Rect;
using mainwin::frmEstand;
using platform::rgb;
using windowdriver::OpenWindow;

class WindowLookTest : public ::testing::Test {
 protected:
  void TearDown() override { windowdriver::CloseAllWindows(); }
};

platform::Color ColourAt(const frmEstand& window, Point at) {
  return driver::pixelAt(window, at.x, at.y);
}

// A pixel a little inside a control's top left corner, clear of its children.
Point Inside(const platform::Control& control) {
  const Point corner = driver::rectInForm(control).topLeft();
  return {corner.x + 2, corner.y + 2};
}

void ExpectPainted(const frmEstand& window) {
  const platform::Color nearBlack = rgb(30, 30, 30);
  EXPECT_EQ(ColourAt(window, Inside(window.frmeTCont)), nearBlack) << "top bar";
  EXPECT_EQ(ColourAt(window, Inside(window.frmeBCont)), nearBlack) << "bottom bar";
  const Rect buttons = driver::rectInForm(window.frmeLCont);
  const Rect plus = driver::rectInForm(window.lblButton(0));
  EXPECT_EQ(ColourAt(window, Point{plus.center().x, buttons.y + 3}), nearBlack)
      << "behind the transparent \"+\" button";
  EXPECT_EQ(ColourAt(window, Inside(window.lblRegla)), rgb(240, 240, 240)) << "ruler";
  const Rect text = driver::rectInForm(window.txtCont);
  EXPECT_EQ(ColourAt(window, text.center()), rgb(255, 255, 255)) << "text box";
  // The layout gives the editing frame the window's outer width and ends the
  // box, its scroll bar at its right, 240 twips (16 pixels) short of the
  // frame's right edge.
  const Rect editing = driver::rectInForm(window.frmeTexto);
  EXPECT_EQ(editing.right() - text.right(), 16) << "right of the box";
#ifdef _WIN32
  // The outer width counts the frame the window system draws: under Wine
  // 8 pixels wide, so the box ends 8 pixels short of the client area's
  // right; on a frame 16 pixels wide it meets it.
  EXPECT_EQ(editing.width, driver::outerFrame(window).width) << "editing frame";
#else
  // The nominal frame is 240 twips wide: the box meets the client area's
  // right edge.
  EXPECT_EQ(text.right(), driver::clientArea(window).width - 1) << "right of the box";
#endif
}

TEST_F(WindowLookTest, NewWindowIsPaintedSizedAndFocused) {
  const frmEstand& window = OpenWindow();
  ExpectPainted(window);
  EXPECT_EQ(window.ClientWidth(), 12255);
  EXPECT_EQ(window.ClientHeight(), 6480);
  EXPECT_TRUE(window.txtCont.HasFocus());
}

TEST_F(WindowLookTest, BarsAndClearButtonShowTheirTooltipsBlanksIncluded) {
  frmEstand& window = OpenWindow();
  EXPECT_EQ(driver::toolTipShown(window.frmeTCont), u" Barra de herramientas ");
  EXPECT_EQ(driver::toolTipShown(window.frmeBCont), u" Barra de herramientas ");
  EXPECT_EQ(driver::toolTipShown(window.lblButton(1)), u" Borrar todo el texto. ");
  EXPECT_EQ(driver::toolTipShown(window.lblButton(0)), u"");
  EXPECT_EQ(driver::toolTipShown(window.lblButton(2)), u"");
  EXPECT_EQ(driver::toolTipShown(window.frmeSCont), u"") << "the count bar has none";
}

TEST_F(WindowLookTest, SecondWindowIsPaintedOnItsOwn) {
  frmEstand& first = OpenWindow();
  first.frmeTCont.setBackColor(platform::rgb(200, 0, 0));
  const frmEstand& second = OpenWindow();
  ExpectPainted(second);
  EXPECT_EQ(ColourAt(first, Inside(first.frmeTCont)), rgb(200, 0, 0));
}

// Whether a pixel of the count bar holds a caption's ink: the captions are
// light (near-white or light red) on the bar's RGB(30, 30, 30). Only the
// columns a digit covers mostly count, so that the faint antialiased edges of
// two neighbouring digits do not join them into one run.
bool IsInk(platform::Color pixel) {
  return platform::redOf(pixel) > 200;
}

// The runs of adjacent columns of `image` that hold ink, as [first, last].
std::vector<std::pair<int, int>> InkRuns(const driver::Image& image) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < image.width; ++x) {
    bool ink = false;
    for (int y = 0; y < image.height && !ink; ++y) ink = IsInk(image.at(x, y));
    if (!ink) continue;
    if (!runs.empty() && runs.back().second == x - 1) {
      runs.back().second = x;
    } else {
      runs.emplace_back(x, x);
    }
  }
  return runs;
}

// At the opening size, whatever frame the window system draws, the bar
// never starts left of the window: the first value's label lies inside the
// client area with one ink run per digit, none touching the window's left
// edge, and the last caption, pushed right by the growth, is not cut by the
// right edge.
TEST_F(WindowLookTest, LongCountsKeepEveryDigitAtTheOpeningSize) {
  frmEstand& window = OpenWindow();
  for (std::size_t length : {1'234'567u, 12'345'678u, 100'000'000u}) {
    const std::string digits = std::to_string(length);
    SCOPED_TRACE(digits);
    window.txtCont.setText(sampletext::LinesOf(length));
    ASSERT_TRUE(windowdriver::WaitForCount(window));
    ASSERT_EQ(window.lblCont(0).Caption(), std::u16string(digits.begin(), digits.end()));
    driver::runEventsFor(100);  // the bar repainted at its new place

    const Rect value = driver::rectInForm(window.lblCont(0));
    EXPECT_GE(value.x, 0) << "the first value starts left of the window";
    const Rect bar = driver::rectInForm(window.frmeTCont);
    const Rect sign = driver::rectInForm(window.lblSign(0));
    const driver::Image head =
        driver::region(window, Rect{0, value.y, sign.x, value.height});
    const auto runs = InkRuns(head);
    EXPECT_EQ(runs.size(), digits.size()) << "ink runs left of the first caption";
    if (!runs.empty()) {
      EXPECT_GT(runs.front().first, 0) << "ink at the window's left edge";
    }

    const int lastColumn = driver::clientArea(window).width - 1;
    const driver::Image edge = driver::region(window, Rect{lastColumn, bar.y, 1, bar.height});
    EXPECT_TRUE(InkRuns(edge).empty()) << "the last caption reaches the window's right edge";
  }
}

}  // namespace
