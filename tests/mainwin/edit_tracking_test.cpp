// Edits as a user makes them, and what follows them: the title from the first
// line, the count a tick later (once for a burst of edits, of the latest
// text), the busy notice left to the count, and windows that never touch each
// other.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>

#include "form_fixture.h"
#include "mainwin/frm_estand.h"
#include "tests/support/driver.h"
#include "window_driver.h"

namespace {

using mainwin::frmEstand;
using window_driver::OpenWindow;
using window_driver::ShowsText;
using window_driver::WaitForCount;

class EditTrackingTest : public driver::FormsTest {};

// The values come in label order: characters, letters, digits, spaces, words, lines. Each values
// row of the typing table follows the same order.
std::array<std::u16string, 6> BarValues(const frmEstand& window) {
  std::array<std::u16string, 6> values;
  for (int i = 0; i < 6; ++i) values.at(i) = window.lblCont(i).Caption();
  return values;
}

// The edit is a function so that one row can mix typed text, single keys and pastes. The text is
// given apart from the edit because the box may store other breaks than it was handed.
struct Typing {
  const char* name;
  std::function<void(platform::TextBox&)> edit;
  std::u16string text;                   // what the box then holds
  std::array<std::u16string, 6> values;  // what the bar then shows
  std::u16string title;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside Typing. A
// failing row is then reported by its name instead of a dump of its bytes.
void PrintTo(const Typing& row, std::ostream* out) {
  *out << row.name;
}

class TypingTest : public EditTrackingTest, public ::testing::WithParamInterface<Typing> {};

TEST_P(TypingTest, BarAndTitleFollowTheTextTheBoxHolds) {
  const Typing& typing = GetParam();
  frmEstand& window = OpenWindow();
  typing.edit(window.txtCont);
  // The bar changes only when the timer's count runs, so reading it before this wait would compare
  // the values of the previous text.
  ASSERT_TRUE(WaitForCount(window));

  EXPECT_EQ(window.txtCont.Text(), typing.text);
  EXPECT_EQ(BarValues(window), typing.values);
  EXPECT_EQ(window.Caption(), typing.title);
  EXPECT_TRUE(ShowsText(window, typing.text));
}

// In the first row 16 characters and 4 spaces make 20. Of the 16, ñ counts as a letter but ú, É, á
// and í do not, which leaves 12.
const Typing kTypings[] = {
    {"EnieIsALetterAccentedVowelsAreNot",
     [](platform::TextBox& box) { driver::TypeText(box, u"ñandú y Él está aquí"); },
     u"ñandú y Él está aquí",
     {u"20", u"12", u"0", u"4", u"5", u"1"},
     u"ZURUVAR | ñandú y Él está aquí"},
    {"ReturnAndShiftReturnBreakLines",
     [](platform::TextBox& box) {
       driver::TypeText(box, u"hola");
       // Either form of Return enters two units, \r\n, so the total is 4 + 2 + 8 + 2 + 3 = 19. The
       // breaks part words but are not counted as spaces: the single space is the one in "año
       // 2012".
       driver::TypeKey(box, driver::Key::Return);
       driver::TypeText(box, u"año 2012");
       driver::TypeKey(box, driver::Key::Return, platform::ShiftMask::Shift);
       driver::TypeText(box, u"fin");
     },
     u"hola\r\naño 2012\r\nfin",
     {u"19", u"10", u"4", u"1", u"4", u"3"},
     u"ZURUVAR | hola"},
    {"PasteWithLoneLineFeedsAndNoBreakSpaces",
     [](platform::TextBox& box) {
       driver::TypeText(box, u"R2-D2 ");
       // Each lone \n is stored as \r\n, so 6 typed and 16 pasted units become 24. The no-break
       // space counts as a character but neither as a space nor as a word boundary: its two
       // neighbours are one word of the four.
       driver::Paste(box, u"uno\ndos\u00A0tres\nfin");
     },
     u"R2-D2 uno\r\ndos\u00A0tres\r\nfin",
     {u"24", u"15", u"2", u"1", u"4", u"3"},
     u"ZURUVAR | R2-D2 uno"},
    {"DeletingEverythingByKeysTitlesItNew",
     [](platform::TextBox& box) {
       // An emptied box gets the title of a new window, and its text still counts as one line.
       driver::TypeText(box, u"ab");
       driver::TypeKey(box, driver::Key::BackSpace);
       driver::TypeKey(box, driver::Key::BackSpace);
     },
     u"",
     {u"0", u"0", u"0", u"0", u"0", u"1"},
     u"ZURUVAR | Nuevo"},
};

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Edits, TypingTest, ::testing::ValuesIn(kTypings),
                         [](const auto& info) { return std::string(info.param.name); });

struct Title {
  const char* name;
  std::u16string text;
  std::u16string title;
};

void PrintTo(const Title& row, std::ostream* out) {
  *out << row.name;
}

class TitleTest : public EditTrackingTest, public ::testing::WithParamInterface<Title> {};

// There is no wait for the count here: the title has to be right as soon as setText returns,
// before a tick can run.
TEST_P(TitleTest, TitleIsThePrefixAndTheTextBeforeTheFirstCarriageReturn) {
  frmEstand& window = OpenWindow();
  window.txtCont.setText(GetParam().text);
  EXPECT_EQ(window.Caption(), GetParam().title);
}

// Only a text of no units is titled "Nuevo". One that begins with a carriage return leaves the
// bare prefix, and blanks are kept untrimmed.
const Title kTitles[] = {
    {"OneLine", u"Hola mundo", u"ZURUVAR | Hola mundo"},
    {"FirstOfSeveral", u"uno\r\ndos\r\ntres", u"ZURUVAR | uno"},
    {"LeadingBreakLeavesThePrefixAlone", u"\r\nhola", u"ZURUVAR | "},
    {"LoneCarriageReturn", u"\r", u"ZURUVAR | "},
    {"BlanksOnly", u"   ", u"ZURUVAR |    "},
    {"Empty", u"", u"ZURUVAR | Nuevo"},
};

INSTANTIATE_TEST_SUITE_P(Texts, TitleTest, ::testing::ValuesIn(kTitles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditTrackingTest, EmptyingTheTextArmsTheCountAndLeavesTheNoticeToIt) {
  frmEstand& window = OpenWindow();
  window.txtCont.setText(std::u16string(3000, u'a'));
  ASSERT_TRUE(WaitForCount(window));
  // Both lengths are above 2000, where an edit shows the notice. The count of the first text has
  // hidden its notice, so the one seen next belongs to this edit.
  window.txtCont.setText(std::u16string(2500, u'b'));
  ASSERT_TRUE(window.lblContar.Visible());

  // The edit that empties the text neither hides the notice nor skips the count.
  window.txtCont.setText(u"");
  EXPECT_EQ(window.Caption(), u"ZURUVAR | Nuevo");
  EXPECT_TRUE(window.tmrCont.Enabled());
  // An empty text is too short to raise the notice itself, so this is still the one raised by the
  // 2500 units.
  EXPECT_TRUE(window.lblContar.Visible());

  ASSERT_TRUE(WaitForCount(window));
  EXPECT_TRUE(ShowsText(window, u""));
}

TEST_F(EditTrackingTest, BurstOfEditsIsCountedOnceWithTheLatestText) {
  frmEstand& window = OpenWindow();
  // Opening a window already counts, so the test compares with this number rather than with zero.
  const int before = window.refreshCount();

  // No event runs between these edits, so no tick can come in between.
  window.txtCont.setText(std::u16string(5000, u'a'));
  window.txtCont.setText(u"uno dos");
  window.txtCont.setText(u"uno dos tres");
  ASSERT_TRUE(WaitForCount(window));

  // A count for each edit would give before + 3.
  EXPECT_EQ(window.refreshCount(), before + 1);
  EXPECT_TRUE(ShowsText(window, u"uno dos tres"));
}

TEST_F(EditTrackingTest, EditsInOneWindowLeaveTheOtherAlone) {
  frmEstand& first = OpenWindow();
  driver::TypeText(first.txtCont, u"primera");
  ASSERT_TRUE(WaitForCount(first));
  frmEstand& second = OpenWindow();
  // Taken once the second window is open, so the comparison at the end covers just the paste and
  // the count that follows it.
  const int firstRefreshes = first.refreshCount();

  // 9 + 2100 = 2109 units, enough for the paste to show the notice in its own window.
  const std::u16string longText = u"segunda\r\n" + std::u16string(2100, u'z');
  driver::Paste(second.txtCont, longText);
  EXPECT_TRUE(second.lblContar.Visible());
  EXPECT_FALSE(first.lblContar.Visible());
  EXPECT_FALSE(first.tmrCont.Enabled());
  ASSERT_TRUE(WaitForCount(second));

  EXPECT_TRUE(ShowsText(second, longText));
  EXPECT_TRUE(ShowsText(first, u"primera"));
  EXPECT_EQ(first.refreshCount(), firstRefreshes);
}

}  // namespace
