// The line-number ruler, measured on screen: the n-th digit of lblRegla stands
// beside the n-th screen line of txtCont, scrolling moves the text but not the
// ruler, and a wrapped line takes one digit per screen line. A digit "stands
// beside" a line when its ink lies at the height of that line's ink in the
// box, to the pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "driver.h"
#include "form_fixture.h"
#include "mainwin/frm_estand.h"
#include "ruler_probe.h"
#include "window_driver.h"

namespace {

using mainwin::frmEstand;
using ruler_probe::Band;
using ruler_probe::BoxLines;
using ruler_probe::NumberedLines;
using ruler_probe::RulerDigits;
using window_driver::OpenWindow;
using window_driver::WaitForCount;

class RulerTest : public driver::FormsTest {};

// Every screen line of the box that is wholly visible has a digit at its
// height; the one cut off at the bottom may lack one.
void ExpectDigitBesideEachLine(frmEstand& window) {
  driver::HideTextCursor(window.txtCont);  // a blinking cursor is not text
  const driver::Image shot = driver::Screenshot(window);
  const std::vector<Band> digits = RulerDigits(window, shot);
  const std::vector<Band> lines = BoxLines(window, shot);
  ASSERT_GE(lines.size(), 10u) << "too few lines on screen to compare";
  ASSERT_GE(digits.size() + 1, lines.size());
  for (std::size_t n = 0; n + 1 < lines.size(); ++n) {
    EXPECT_LE(std::abs(digits[n].centre() - lines[n].centre()), 1.0)
        << "screen line " << n + 1 << ": digit rows " << digits[n].top << "-" << digits[n].bottom
        << ", text rows " << lines[n].top << "-" << lines[n].bottom;
  }
}

TEST_F(RulerTest, EachDigitStandsBesideItsScreenLine) {
  frmEstand& window = OpenWindow();
  window.txtCont.setText(NumberedLines());
  ASSERT_TRUE(WaitForCount(window));
  ExpectDigitBesideEachLine(window);
}

TEST_F(RulerTest, ScrollingMovesTheTextButNotTheRuler) {
  frmEstand& window = OpenWindow();
  window.txtCont.setText(NumberedLines());
  ASSERT_TRUE(WaitForCount(window));
  driver::HideTextCursor(window.txtCont);
  const driver::Rect ruler =
      driver::RectInForm(window.lblRegla).intersected(driver::RectInForm(window.frmeTexto));
  const driver::Rect box = driver::RectInForm(window.txtCont);
  const std::vector<platform::Color> rulerBefore = driver::Region(window, ruler).pixels;
  const std::vector<platform::Color> boxBefore = driver::Region(window, box).pixels;

  driver::TypeKey(window.txtCont, driver::Key::End, platform::ShiftMask::Ctrl);
  ASSERT_TRUE(driver::WaitUntil([&] { return driver::FirstShownLine(window.txtCont) > 0; }));

  EXPECT_EQ(driver::Region(window, ruler).pixels, rulerBefore);
  EXPECT_NE(driver::Region(window, box).pixels, boxBefore);
  ExpectDigitBesideEachLine(window);
}

TEST_F(RulerTest, WrappedLineTakesADigitPerScreenLine) {
  frmEstand& window = OpenWindow();
  std::u16string paragraph;
  for (int i = 0; i < 120; ++i) paragraph += u"1234 ";
  window.txtCont.setText(paragraph + u"\r\n" + NumberedLines());
  ASSERT_TRUE(WaitForCount(window));

  // The first line of text ends on the third screen line or later.
  ASSERT_GE(driver::ScreenLineOf(window.txtCont, paragraph.size()), 2u)
      << "the first line should wrap";
  ExpectDigitBesideEachLine(window);
}

// Scrolled into the middle of one long wrapped line, the screen lines still
// stand beside the digits.
TEST_F(RulerTest, ScrolledIntoALongWrappedLineTheLinesStayBesideTheDigits) {
  frmEstand& window = OpenWindow();
  std::u16string paragraph;
  for (int i = 0; i < 20000; ++i) paragraph += u"1234 ";
  window.txtCont.setText(paragraph + u"\r\n" + NumberedLines());
  ASSERT_TRUE(WaitForCount(window));

  const std::size_t lines = driver::ScreenLineCount(window.txtCont);
  ASSERT_GT(lines, 1000u);
  driver::ScrollToLine(window.txtCont, lines / 2);
  ASSERT_TRUE(driver::WaitUntil([&] {
    return driver::FirstShownLine(window.txtCont) == lines / 2;
  })) << driver::FirstShownLine(window.txtCont);
  ExpectDigitBesideEachLine(window);
}

TEST_F(RulerTest, TallAreaNumbersTheFirstFortyLinesOnly) {
  frmEstand& window = OpenWindow();
  window.setHeight(24000);  // an editing area of more than fifty lines
  ASSERT_TRUE(driver::WaitUntil([&] { return window.frmeTexto.Height() > 20000; }));
  window.txtCont.setText(NumberedLines() + u"\r\n" + NumberedLines());
  ASSERT_TRUE(WaitForCount(window));

  driver::HideTextCursor(window.txtCont);
  const driver::Image shot = driver::Screenshot(window);
  const std::vector<Band> digits = RulerDigits(window, shot);
  const std::vector<Band> lines = BoxLines(window, shot);
  ASSERT_GT(lines.size(), 45u);
  ASSERT_EQ(digits.size(), 40u);
  EXPECT_LE(std::abs(digits.back().centre() - lines[39].centre()), 1.0);
}

}  // namespace
