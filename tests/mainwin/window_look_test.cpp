// A new main window as it first shows: painted near-black around a white
// editing area and a light grey ruler, the text box holding the keyboard
// focus, the client area of its design size, the bars' tooltips, a second
// window that looks the same and is painted on its own, and long counts that
// keep every digit at the opening size.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "form_fixture.h"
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
using window_driver::OpenWindow;

class WindowLookTest : public driver::FormsTest {};

platform::Color ColourAt(const frmEstand& window, Point at) {
  return driver::PixelAt(window, at.x, at.y);
}

// A pixel a little inside a control's top left corner, clear of its children.
Point Inside(const platform::Control& control) {
  const Point corner = driver::RectInForm(control).topLeft();
  return {corner.x + 2, corner.y + 2};
}

void ExpectPainted(const frmEstand& window) {
  const platform::Color nearBlack = rgb(30, 30, 30);
  EXPECT_EQ(ColourAt(window, Inside(window.frmeTCont)), nearBlack) << "top bar";
  EXPECT_EQ(ColourAt(window, Inside(window.frmeBCont)), nearBlack) << "bottom bar";
  const Rect buttons = driver::RectInForm(window.frmeLCont);
  const Rect plus = driver::RectInForm(window.lblButton(0));
  EXPECT_EQ(ColourAt(window, Point{plus.center().x, buttons.y + 3}), nearBlack)
      << "behind the transparent \"+\" button";
  EXPECT_EQ(ColourAt(window, Inside(window.lblRegla)), rgb(240, 240, 240)) << "ruler";
  const Rect text = driver::RectInForm(window.txtCont);
  EXPECT_EQ(ColourAt(window, text.center()), rgb(255, 255, 255)) << "text box";
  // The layout gives the editing frame the window's outer width and ends the
  // box, its scroll bar at its right, 240 twips (16 pixels) short of the
  // frame's right edge.
  const Rect editing = driver::RectInForm(window.frmeTexto);
  EXPECT_EQ(editing.right() - text.right(), 16) << "right of the box";
  if (driver::TheWindowSystem().nominalFrame) {
    // The nominal frame is 240 twips wide: the box meets the client area's
    // right edge.
    EXPECT_EQ(text.right(), driver::ClientArea(window).width - 1) << "right of the box";
  } else {
    // The outer width counts the frame the window system draws: under Wine
    // 8 pixels wide, so the box ends 8 pixels short of the client area's
    // right; on a frame 16 pixels wide it meets it.
    EXPECT_EQ(editing.width, driver::OuterFrame(window).width) << "editing frame";
  }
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
  EXPECT_EQ(driver::ToolTipShown(window.frmeTCont), u" Barra de herramientas ");
  EXPECT_EQ(driver::ToolTipShown(window.frmeBCont), u" Barra de herramientas ");
  EXPECT_EQ(driver::ToolTipShown(window.lblButton(1)), u" Borrar todo el texto. ");
  EXPECT_EQ(driver::ToolTipShown(window.lblButton(0)), u"");
  EXPECT_EQ(driver::ToolTipShown(window.lblButton(2)), u"");
  EXPECT_EQ(driver::ToolTipShown(window.frmeSCont), u"") << "the count bar has none";
}

TEST_F(WindowLookTest, SecondWindowIsPaintedOnItsOwn) {
  frmEstand& first = OpenWindow();
  first.frmeTCont.setBackColor(platform::rgb(200, 0, 0));
  const frmEstand& second = OpenWindow();
  ExpectPainted(second);
  EXPECT_EQ(ColourAt(first, Inside(first.frmeTCont)), rgb(200, 0, 0));
}

// Whether a pixel of the count bar holds a caption's ink: the captions are
// light (near-white or light red) on the bar's RGB(30, 30, 30).
bool IsInk(platform::Color pixel) {
  return platform::redOf(pixel) > 140;
}

bool HasInk(const driver::Image& image) {
  for (platform::Color pixel : image.pixels) {
    if (IsInk(pixel)) return true;
  }
  return false;
}

// What shows of the first value's label: its pixels, cut to the client area.
driver::Image FirstValueShown(const frmEstand& window) {
  return driver::Region(window, driver::RectInForm(window.lblCont(0)));
}

// At the opening size, whatever frame the window system draws, the bar never
// starts left of the window: the first value's label lies inside the client
// area and shows the very pixels it shows in a window wide enough for the
// whole bar, and the last caption, pushed right by the growth, stays clear of
// the client area's right edge.
TEST_F(WindowLookTest, LongCountsKeepEveryDigitAtTheOpeningSize) {
  frmEstand& window = OpenWindow();
  const platform::Twips openingWidth = window.Width();
  for (std::size_t length : {1'234'567u, 12'345'678u, 100'000'000u}) {
    const std::string digits = std::to_string(length);
    SCOPED_TRACE(digits);
    window.txtCont.setText(sample_text::LinesOf(length));
    ASSERT_TRUE(window_driver::WaitForCount(window));
    ASSERT_EQ(window.lblCont(0).Caption(), std::u16string(digits.begin(), digits.end()));
    driver::RunEventsFor(100);  // the bar repainted at its new place

    EXPECT_GE(driver::RectInForm(window.lblCont(0)).x, 0)
        << "the first value starts left of the window";
    const driver::Image opening = FirstValueShown(window);
    EXPECT_TRUE(HasInk(opening));
    const Rect bar = driver::RectInForm(window.frmeTCont);
    const int lastColumn = driver::ClientArea(window).width - 1;
    EXPECT_FALSE(HasInk(driver::Region(window, Rect{lastColumn, bar.y, 1, bar.height})))
        << "the last caption reaches the window's right edge";

    window.setWidth(openingWidth + 3000);
    ASSERT_TRUE(driver::WaitUntil([&] { return window.Width() == openingWidth + 3000; }));
    driver::RunEventsFor(100);
    const driver::Image wide = FirstValueShown(window);
    EXPECT_EQ(opening.width, wide.width) << "columns of the first value shown";
    EXPECT_TRUE(opening.pixels == wide.pixels)
        << "the first value's pixels differ from a wide window's";

    window.setWidth(openingWidth);
    ASSERT_TRUE(driver::WaitUntil([&] { return window.Width() == openingWidth; }));
  }
}

}  // namespace
