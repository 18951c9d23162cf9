// TextBox: the text reads back exactly as typed, pasted or set, every line
// break as CR LF; Change follows every edit and every set; the cheap length
// and first line agree with the full text; undo takes the steps users know;
// a wrapped line laid out again after edits is as laid out afresh.
#include "platform/text_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "driver.h"
#include "form_fixture.h"
#include "platform/application.h"
#include "platform/form.h"

namespace {

using driver::Describe;
using driver::Key;

class BoxForm : public platform::Form {
 public:
  BoxForm() {
    setClientSize(6000, 4000);
    txt.Move(0, 0, 6000, 4000);
    txt.setMultiLine(true);
    txt.setScrollBars(platform::Scroll::Vertical);
    txt.onChange = [this] { ++changes; };
  }
  platform::TextBox txt{*this};
  int changes = 0;
};

class TextBoxTest : public driver::ShownForm<BoxForm> {
 protected:
  platform::TextBox& txt = form.txt;
};

// What the box must read back for a text that came in one way or another.
struct TextCase {
  const char* name;
  std::u16string in;
  std::u16string out;
};

const std::vector<TextCase>& TextCases() {
  static const std::vector<TextCase> cases = {
      {"ascii", u"hola mundo", u"hola mundo"},
      {"accents and eñe", u"Canción añeja ÀÉÎÕÜ", u"Canción añeja ÀÉÎÕÜ"},
      {"no-break space kept", u"a\u00A0b", u"a\u00A0b"},
      {"surrogate pair", u"x\U0001F600y", u"x\U0001F600y"},
      {"CR LF", u"uno\r\ndos", u"uno\r\ndos"},
      {"lone LF", u"uno\ndos", u"uno\r\ndos"},
      {"lone CR", u"uno\rdos", u"uno\r\ndos"},
      {"empty lines", u"\r\n\r\n", u"\r\n\r\n"},
      {"line separator", u"a\u2028b", u"a\r\nb"},
      {"trailing break", u"fin\n", u"fin\r\n"},
      {"CR CR LF is two breaks", u"a\r\r\nb", u"a\r\n\r\nb"},
      {"paragraph separator", u"a\u2029b", u"a\r\nb"},
      {"noncharacters U+FDD0 and U+FDD1 kept", u"a\uFDD0b\uFDD1c", u"a\uFDD0b\uFDD1c"},
      {"byte order mark and noncharacters kept", u"\uFEFFa\uFFFE", u"\uFEFFa\uFFFE"},
  };
  return cases;
}

void ExpectReadsBack(platform::TextBox& box, const TextCase& c, const char* how) {
  EXPECT_EQ(box.Text(), c.out) << how << " " << c.name << ": " << Describe(box.Text());
  EXPECT_EQ(box.TextLength(), c.out.size()) << how << " " << c.name;
  const std::u16string firstLine = c.out.substr(0, c.out.find(u'\r'));
  EXPECT_EQ(box.FirstLine(), firstLine) << how << " " << c.name;
  for (std::size_t most :
       {std::size_t{0}, std::size_t{1}, std::size_t{3}, firstLine.size(), std::size_t{1} << 40})
    EXPECT_EQ(box.FirstLine(most), firstLine.substr(0, most))
        << how << " " << c.name << " " << most;
}

TEST_F(TextBoxTest, SetTextReadsBackWithEveryBreakAsCrLf) {
  for (const TextCase& c : TextCases()) {
    txt.setText(c.in);
    ExpectReadsBack(txt, c, "set");
  }
}

TEST_F(TextBoxTest, PastedTextReadsBackWithEveryBreakAsCrLf) {
  for (const TextCase& c : TextCases()) {
    txt.setText(u"");
    driver::Paste(txt, c.in);
    ExpectReadsBack(txt, c, "pasted");
  }
}

TEST_F(TextBoxTest, TypedTextArrivesUnchanged) {
  driver::TypeText(txt, u"Añejo café\u00A0ñ ü\U0001F600");
  EXPECT_EQ(txt.Text(), u"Añejo café\u00A0ñ ü\U0001F600") << Describe(txt.Text());
}

TEST_F(TextBoxTest, ReturnAndShiftReturnBothBreakAsCrLf) {
  driver::TypeText(txt, u"a");
  driver::TypeKey(txt, Key::Return);
  driver::TypeText(txt, u"b");
  driver::TypeKey(txt, Key::Return, platform::ShiftMask::Shift);
  driver::TypeText(txt, u"c");
  driver::TypeKey(txt, Key::KeypadEnter);
  EXPECT_EQ(txt.Text(), u"a\r\nb\r\nc\r\n") << Describe(txt.Text());
  EXPECT_EQ(txt.TextLength(), 9u);
  EXPECT_EQ(txt.FirstLine(), u"a");
}

// Where QPlainTextEdit and the system's edit control differ, the box does one
// thing on both: Control+Return and Shift+Tab type what Return and Tab type,
// Left and Right with a selection go to its edges, a single-line box takes
// no Return and no Tab.
TEST_F(TextBoxTest, KeysTheReferencesDisagreeOnDoOneThingOnEveryBackend) {
  driver::TypeText(txt, u"a");
  driver::TypeKey(txt, Key::Return, platform::ShiftMask::Ctrl);
  driver::TypeKey(txt, Key::Tab, platform::ShiftMask::Shift);
  driver::TypeText(txt, u"uno dos");
  for (int i = 0; i < 3; ++i) driver::TypeKey(txt, Key::Left, platform::ShiftMask::Shift);
  driver::TypeKey(txt, Key::Left);
  driver::TypeText(txt, u"x");
  for (int i = 0; i < 2; ++i) driver::TypeKey(txt, Key::Left, platform::ShiftMask::Shift);
  driver::TypeKey(txt, Key::Right);
  driver::TypeText(txt, u"y");
  EXPECT_EQ(txt.Text(), u"a\r\n\tuno xydos") << Describe(txt.Text());

  txt.setMultiLine(false);
  txt.setText(u"uno");
  driver::TypeKey(txt, Key::End);
  driver::TypeKey(txt, Key::Return);
  driver::TypeKey(txt, Key::KeypadEnter);
  driver::TypeKey(txt, Key::Tab);
  EXPECT_EQ(txt.Text(), u"uno") << Describe(txt.Text());
}

TEST_F(TextBoxTest, ChangeFollowsEveryEditAndEverySetEvenOfTheSameText) {
  std::vector<std::u16string> seen;
  txt.onChange = [&] { seen.push_back(txt.Text()); };
  txt.setText(u"x");
  txt.setText(u"x");
  driver::TypeText(txt, u"y");
  driver::TypeKey(txt, Key::BackSpace);
  driver::Paste(txt, u"z");
  txt.setText(u"");
  // Setting the text puts the cursor at its start.
  const std::vector<std::u16string> expected = {u"x", u"x", u"yx", u"x", u"zx", u""};
  EXPECT_EQ(seen, expected);
}

// What one Undo takes back, as the desktop's text boxes take their steps:
// typing ends its step at a line break, a run of BackSpaces or of Deletes is
// one step, a new edit forgets what could be redone, and an empty clipboard
// pastes nothing (no step, no lost redo, no deleted selection).
struct UndoCase {
  const char* name;
  std::function<void(platform::TextBox&)> keys;
  std::u16string after;
};

void Undo(platform::TextBox& box) {
  driver::TypeKey(box, Key::Z, platform::ShiftMask::Ctrl);
}

void Redo(platform::TextBox& box) {
  driver::TypeKey(box, Key::Y, platform::ShiftMask::Ctrl);
}

void Press(platform::TextBox& box, Key key, int times) {
  for (int time = 0; time < times; ++time) driver::TypeKey(box, key);
}

TEST_F(TextBoxTest, UndoTakesBackTheStepsUsersKnow) {
  const std::vector<UndoCase> cases = {
      {"typing ends its step at a break",
       [](auto& box) {
         driver::TypeText(box, u"uno");
         driver::TypeKey(box, Key::Return);
         driver::TypeText(box, u"Hola mundo cruel");
         Undo(box);
       },
       u"uno\r\n"},
      {"a run of BackSpaces is one step",
       [](auto& box) {
         driver::TypeText(box, u"abcdefgh");
         Press(box, Key::BackSpace, 3);
         Undo(box);
       },
       u"abcdefgh"},
      {"a run of Deletes is one step",
       [](auto& box) {
         driver::TypeText(box, u"abcdefgh");
         driver::TypeKey(box, Key::Home);
         Press(box, Key::Delete, 3);
         Undo(box);
       },
       u"abcdefgh"},
      {"typing after BackSpaces is a step of its own",
       [](auto& box) {
         driver::TypeText(box, u"abcdefgh");
         Press(box, Key::BackSpace, 2);
         driver::TypeText(box, u"xy");
         Undo(box);
       },
       u"abcdef"},
      {"a new edit forgets what could be redone",
       [](auto& box) {
         driver::TypeText(box, u"ab");
         Undo(box);
         driver::TypeText(box, u"c");
         Redo(box);
       },
       u"c"},
      {"empty pastes are no steps",
       [](auto& box) {
         driver::TypeText(box, u"ab");
         for (int time = 0; time < 3; ++time) driver::Paste(box, u"");
         Undo(box);
       },
       u""},
      {"an empty paste keeps what can be redone",
       [](auto& box) {
         driver::TypeText(box, u"ab");
         Undo(box);
         driver::Paste(box, u"");
         Redo(box);
       },
       u"ab"},
      {"an empty paste keeps the selection",
       [](auto& box) {
         driver::TypeText(box, u"ab");
         driver::TypeKey(box, Key::A, platform::ShiftMask::Ctrl);
         driver::Paste(box, u"");
       },
       u"ab"},
  };
  for (const UndoCase& c : cases) {
    txt.setText(u"");
    c.keys(txt);
    EXPECT_EQ(txt.Text(), c.after) << c.name << ": " << Describe(txt.Text());
  }
}

// A blank, then "i" until the line wraps, BackSpace, "W", BackSpace: the
// text fits on one line again, though the "W" had wrapped it at the blank.
TEST_F(TextBoxTest, ALineWrappedAndTakenBackIsOneLineAgain) {
  txt.setText(u"");
  driver::TypeText(txt, u" ");
  for (int letters = 0; letters < 2000 && driver::ScreenLineCount(txt) < 2; ++letters)
    driver::TypeText(txt, u"i");
  ASSERT_EQ(driver::ScreenLineCount(txt), 2u);
  driver::TypeKey(txt, Key::BackSpace);
  ASSERT_EQ(driver::ScreenLineCount(txt), 1u);
  driver::TypeText(txt, u"W");
  driver::TypeKey(txt, Key::BackSpace);
  EXPECT_EQ(driver::ScreenLineCount(txt), 1u) << txt.TextLength() << " units";
}

TEST_F(TextBoxTest, LooksAndFontsDoNotRaiseChange) {
  txt.setText(u"abc");
  form.changes = 0;
  txt.setFont({u"Calibri", 14.25f, true});
  txt.setForeColor(platform::rgb(1, 2, 3));
  txt.setBackColor(platform::rgb(250, 250, 150));
  txt.Move(15, 15, 3000, 2000);
  EXPECT_EQ(form.changes, 0);
  EXPECT_EQ(txt.BackColor(), platform::rgb(250, 250, 150));
  EXPECT_EQ(txt.ForeColor(), platform::rgb(1, 2, 3));
}

TEST_F(TextBoxTest, OddCodeUnitsSurviveASet) {
  const std::u16string odd = {u'a', 0, u'b', 0xD800, u'c', 0xDFFF, 0xFFFF, u'\t'};
  txt.setText(odd);
  EXPECT_EQ(txt.Text(), odd) << Describe(txt.Text());
  EXPECT_EQ(txt.TextLength(), odd.size());
}

// The cursor keys, Delete and BackSpace of the real box on whole
// characters: Right and Left step over a letter with its accent, an emoji
// with its skin tone, a flag, a ZWJ family; Delete takes such a cluster
// whole, BackSpace one code point of it.
TEST_F(TextBoxTest, KeysStepAndDeleteByWholeCharacters) {
  const std::u16string flags = u"\U0001F1EA\U0001F1F8\U0001F1F2\U0001F1FD";
  const std::u16string family = u"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
  const std::u16string thumb = u"\U0001F44D\U0001F3FD";
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<Key> keys;
    std::u16string after;
  };
  const std::vector<Case> cases = {
      {"Right over e and its accent", u"e\u0301a", {Key::Home, Key::Right, Key::X}, u"e\u0301xa"},
      {"Right over a flag",
       flags,
       {Key::Home, Key::Right, Key::X},
       flags.substr(0, 4) + u"x" + flags.substr(4)},
      {"Right over a family", family + u"!", {Key::Home, Key::Right, Key::X}, family + u"x!"},
      {"Left over thumb and tone", u"a" + thumb, {Key::End, Key::Left, Key::X}, u"ax" + thumb},
      {"Delete takes the first flag", flags, {Key::Home, Key::Delete}, flags.substr(4)},
      {"Delete takes n and its tilde", u"n\u0303o", {Key::Home, Key::Delete}, u"o"},
      {"BackSpace takes the accent alone", u"ae\u0301", {Key::End, Key::BackSpace}, u"ae"},
      {"BackSpace takes the tone, a pair whole",
       thumb,
       {Key::End, Key::BackSpace},
       thumb.substr(0, 2)},
  };
  for (const Case& c : cases) {
    txt.setText(c.text);
    for (Key key : c.keys) driver::TypeKey(txt, key);
    EXPECT_EQ(txt.Text(), c.after) << c.name << ": " << Describe(txt.Text());
  }
}

// A break ends a screen line wherever its CR or LF is asked for, a line
// wider than the box wraps onto several, and scrolling shows the line asked
// for first, within the text's lines.
TEST_F(TextBoxTest, ScreenLinesFollowTheBreaksAndTheWrapping) {
  std::u16string wide;
  for (int i = 0; i < 1000; ++i) wide += u"palabra ";
  txt.setText(u"uno\r\n" + wide + u"\r\ntres");
  const std::size_t wideStart = 5;
  const std::size_t wideEnd = wideStart + wide.size();
  for (std::size_t position : {0, 2, 3, 4}) EXPECT_EQ(driver::ScreenLineOf(txt, position), 0u);
  EXPECT_EQ(driver::ScreenLineOf(txt, wideStart), 1u);
  const std::size_t lastOfWide = driver::ScreenLineOf(txt, wideEnd);
  EXPECT_GT(lastOfWide, 40u) << "the wide line should wrap onto many";
  EXPECT_EQ(driver::ScreenLineOf(txt, wideEnd + 1), lastOfWide) << "its break's LF";
  EXPECT_EQ(driver::ScreenLineOf(txt, wideEnd + 2), lastOfWide + 1);
  EXPECT_EQ(driver::ScreenLineOf(txt, txt.TextLength()), lastOfWide + 1);
  const std::size_t lines = driver::ScreenLineCount(txt);
  EXPECT_EQ(lines, lastOfWide + 2);

  EXPECT_EQ(driver::FirstShownLine(txt), 0u);
  driver::ScrollToLine(txt, 3);
  EXPECT_TRUE(driver::WaitUntil([&] { return driver::FirstShownLine(txt) == 3; }))
      << driver::FirstShownLine(txt);
  driver::ScrollToLine(txt, lines * 2);
  EXPECT_TRUE(driver::WaitUntil([&] { return driver::FirstShownLine(txt) > 3; }))
      << driver::FirstShownLine(txt) << " of " << lines;
  EXPECT_LT(driver::FirstShownLine(txt), lines);
  driver::ScrollToLine(txt, 0);
  EXPECT_TRUE(driver::WaitUntil([&] { return driver::FirstShownLine(txt) == 0; }));
}

// What the box must read back for any text: each break (CR LF, CR, LF, the
// Unicode line and paragraph separators) as CR LF, every other code unit as it
// was.
std::u16string WithCrLfBreaks(std::u16string_view text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    const bool lineBreak = unit == u'\r' || unit == u'\n' || unit == 0x2028 || unit == 0x2029;
    out += lineBreak ? std::u16string_view(u"\r\n") : std::u16string_view(&unit, 1);
  }
  return out;
}

TEST_F(TextBoxTest, ArbitraryCodeUnitsReadBackWithOnlyTheBreaksChanged) {
  const char16_t pool[] = {u'a',   u' ',   u'\r',  u'\n',  0,      0x00A0, 0x00F1, 0xD83D,
                           0xDE00, 0xDC00, 0x2028, 0x2029, 0xFDD0, 0xFFFF, u'\t',  u'1'};
  std::mt19937 random(2012);
  for (int round = 0; round < 300; ++round) {
    std::u16string text(random() % 200, u' ');
    for (char16_t& unit : text) unit = pool[random() % std::size(pool)];
    // Every tenth text comes in through the clipboard instead, which may
    // carry less of it.
    const bool pasted = round % 10 == 0;
    const std::u16string expected =
        WithCrLfBreaks(pasted ? driver::ClipboardCarries(text) : std::u16string_view(text));
    if (pasted) {
      txt.setText(u"");
      driver::Paste(txt, text);
    } else {
      txt.setText(text);
    }
    ASSERT_EQ(txt.Text(), expected) << "round " << round << ": " << Describe(text);
    ASSERT_EQ(txt.TextLength(), expected.size()) << "round " << round;
    ASSERT_EQ(txt.FirstLine(), expected.substr(0, expected.find(u'\r'))) << "round " << round;
  }
}

TEST_F(TextBoxTest, LongTextsWithManyLinesReadBackWhole) {
  std::u16string text;
  for (int i = 0; i < 20000; ++i)
    text += u"línea número " + std::u16string(1, u'0' + i % 10) + u"\r\n";
  txt.setText(text);
  EXPECT_EQ(txt.TextLength(), text.size());
  EXPECT_EQ(txt.Text(), text);
  EXPECT_EQ(txt.FirstLine(), u"línea número 0");
}

// A paste of 100 MB (50 million code units, in lines as a real text has
// them) keeps every code unit; the box's length needs no copy of it.
TEST_F(TextBoxTest, AHundredMegabytePasteKeepsEveryCodeUnit) {
  const std::u16string line = u"Párrafo de prueba con ñ y\u00A0espacios, número 12345." +
                              std::u16string(24, u'x') + u"\r\n";
  std::u16string text;
  text.reserve(50'000'000);
  while (text.size() + line.size() <= 50'000'000) text += line;
  driver::Paste(txt, text);
  ASSERT_EQ(txt.TextLength(), text.size());
  EXPECT_TRUE(txt.Text() == text) << "the text read back differs";
  EXPECT_EQ(txt.FirstLine(), line.substr(0, line.size() - 2));
}

}  // namespace
