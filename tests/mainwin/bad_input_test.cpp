// Text no counter expects: lone surrogates, NUL, a huge paste, a first line of
// megabytes. The window keeps every code unit, counts what it holds and titles
// it, and never crashes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "form_fixture.h"
#include "mainwin/frm_estand.h"
#include "mainwin/window_title.h"
#include "sample_text.h"
#include "tests/support/driver.h"
#include "window_driver.h"

namespace {

using mainwin::frmEstand;
using window_driver::OpenWindow;
using window_driver::ShowsText;
using window_driver::WaitForCount;

class BadInputTest : public driver::FormsTest {};

struct Odd {
  const char* name;
  std::u16string text;
};

void PrintTo(const Odd& row, std::ostream* out) {
  *out << row.name;
}

class OddUnitsTest : public BadInputTest, public ::testing::WithParamInterface<Odd> {};

// Whether the clipboard carries the text whole (the driver knows where a
// backend's clipboard text ends); where it does not, the text goes in by a
// set only.
bool ClipboardCarries(const std::u16string& text) {
  return driver::ClipboardCarries(text).size() == text.size();
}

// Set and pasted alike, the text comes back unit for unit and is counted.
TEST_P(OddUnitsTest, KeptCountedAndTitled) {
  const std::u16string& text = GetParam().text;
  frmEstand& byCode = OpenWindow();
  byCode.txtCont.setText(text);
  ASSERT_TRUE(WaitForCount(byCode));
  EXPECT_TRUE(ShowsText(byCode, text));
  if (!ClipboardCarries(text)) return;

  frmEstand& byPaste = OpenWindow();
  driver::Paste(byPaste.txtCont, text);
  ASSERT_TRUE(WaitForCount(byPaste));
  EXPECT_TRUE(ShowsText(byPaste, text));
}

std::u16string Units(std::initializer_list<char16_t> units) {
  return std::u16string(units);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OddUnitsTest,
    ::testing::Values(Odd{"LoneHighSurrogate", Units({u'a', 0xD800, u'b'})},
                      Odd{"LoneLowSurrogate", Units({0xDC00, u' ', u'z'})},
                      Odd{"PairInReverse", Units({0xDE00, 0xD83D})},
                      Odd{"SurrogateBeforeBreak", Units({u'x', 0xD800, u'\r', u'\n', u'y'})},
                      Odd{"Nul", Units({u'a', 0, u'b', u' ', 0})}, Odd{"NulOnly", Units({0})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadInputTest, HundredMegabytePasteIsKeptWhole) {
  constexpr std::size_t kUnits = 50'000'000;  // 100 MB of UTF-16
  const std::u16string text = u"primera línea\r\n" + sample_text::LinesOf(kUnits);
  frmEstand& window = OpenWindow();
  driver::Paste(window.txtCont, text);
  ASSERT_TRUE(WaitForCount(window));

  EXPECT_EQ(window.txtCont.TextLength(), text.size());
  EXPECT_TRUE(window.txtCont.Text() == text);
  EXPECT_EQ(window.Caption(), u"ZURUVAR | primera línea");
  EXPECT_EQ(window.lblCont(0).Caption(), u"50000015");
  EXPECT_EQ(window.lblCont(5).Caption(), u"X");
}

TEST_F(BadInputTest, TenMegabyteFirstLineIsTheWholeCaption) {
  // 10 MB without a blank to wrap at, then a second line.
  const std::u16string line(5'000'000, u'q');
  const std::u16string text = line + u"\r\nsegunda";
  frmEstand& window = OpenWindow();
  window.txtCont.setText(text);
  ASSERT_TRUE(WaitForCount(window));

  EXPECT_TRUE(window.Caption() == mainwin::kTitlePrefix + line);
  EXPECT_EQ(window.txtCont.TextLength(), text.size());
  EXPECT_EQ(window.lblCont(0).Caption(), u"5000009");

  // The title bar shows the line's start, and keys on the second line leave
  // it as it is.
  const std::u16string prefix = mainwin::kTitlePrefix;
  EXPECT_EQ(driver::TitleShown(window), prefix + line.substr(0, 260 - prefix.size()));
  driver::TitleWatch sends(window);
  driver::TypeKey(window.txtCont, driver::Key::End, platform::ShiftMask::Ctrl);
  driver::TypeText(window.txtCont, u"!");
  ASSERT_TRUE(WaitForCount(window));
  EXPECT_EQ(window.lblCont(0).Caption(), u"5000010");
  EXPECT_EQ(sends.count(), 0);
  EXPECT_TRUE(window.Caption() == mainwin::kTitlePrefix + line);
}

}  // namespace
