// How a text box draws and hit-tests text that the system shapes, on every
// backend: right-to-left words keep their places when one is selected, a
// click and the cursor stand at the visual places, format characters and the
// no-break space leave no ink, an emoji sequence is one emoji. What is
// compared is read from the box's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver.h"
#include "platform/form.h"
#include "platform/text_box.h"

namespace {

using driver::describe;
using driver::Image;
using driver::Key;

constexpr platform::Color kWhite = 0xFFFFFF;
constexpr platform::Color kBlack = 0x000000;

class ShapingForm : public platform::Form {
 public:
  ShapingForm() {
    setClientSize(7000, 1500);
    txt.Move(0, 0, 7000, 1500);
    txt.setMultiLine(true);
    txt.setBorderStyle(platform::Border::None);
    txt.setBackColor(kWhite);
    txt.setForeColor(kBlack);
    txt.setFont({u"Calibri", 20});
  }
  platform::TextBox txt{*this};
};

class TextShapingTest : public testing::Test {
 protected:
  void SetUp() override {
    form.Show();
    txt.SetFocus();
  }
  void TearDown() override {
    form.Unload();
    EXPECT_TRUE(driver::waitForUnloadedForms());
  }
  // The box showing `text` alone, its cursor hidden.
  Image shown(std::u16string_view text) {
    txt.setText(text);
    driver::hideTextCursor(txt);
    driver::runEventsFor(50);
    return driver::region(form, driver::rectInForm(txt));
  }
  ShapingForm& form = platform::NewForm<ShapingForm>();
  platform::TextBox& txt = form.txt;
};

bool IsInk(platform::Color color) {
  return platform::greenOf(color) < 160;
}

// The columns of the first line's rows that hold ink, as runs [first, last]
// apart by more than `gap` blank columns.
struct Span {
  int first;
  int last;
};
std::vector<Span> InkSpans(const Image& image, int gap, bool (*ink)(platform::Color) = IsInk) {
  std::vector<Span> spans;
  int blank = gap + 1;
  // The vertical scroll bar, at the right, is no text.
  for (int x = 0; x < image.width - 40; ++x) {
    bool any = false;
    for (int y = 0; y < std::min(image.height, 60) && !any; ++y) any = ink(image.at(x, y));
    if (!any) {
      ++blank;
      continue;
    }
    if (blank > gap || spans.empty()) {
      spans.push_back({x, x});
    } else {
      spans.back().last = x;
    }
    blank = 0;
  }
  return spans;
}

Span AllInk(const Image& image) {
  const std::vector<Span> spans = InkSpans(image, 0);
  if (spans.empty()) return {0, -1};
  return {spans.front().first, spans.back().last};
}

// Text drawn on the highlight: light on a saturated colour.
bool IsHighlight(platform::Color color) {
  const int red = platform::redOf(color);
  const int green = platform::greenOf(color);
  const int blue = platform::blueOf(color);
  return std::max({red, green, blue}) - std::min({red, green, blue}) > 60;
}

TEST_F(TextShapingTest, SelectingOneRightToLeftWordMovesNoWord) {
  // Hebrew runs right to left: the second word stands left of the first.
  const Image plain = shown(u"עברית שלום");
  const std::vector<Span> words = InkSpans(plain, 4);
  ASSERT_EQ(words.size(), 2u) << "two words of ink "
                              << driver::saveScreenshot(form, "hebrew_words");
  // From the end, Shift+Left four times selects the second word.
  driver::typeKey(txt, Key::End);
  for (int step = 0; step < 4; ++step) driver::typeKey(txt, Key::Left, platform::kShift);
  driver::hideTextCursor(txt);
  driver::runEventsFor(50);
  const Image selected = driver::region(form, driver::rectInForm(txt));
  const std::vector<Span> lit = InkSpans(selected, 0, IsHighlight);
  ASSERT_FALSE(lit.empty()) << "something is highlighted "
                            << driver::saveScreenshot(form, "selected_hebrew_word");
  EXPECT_LE(lit.front().first, words[0].first + 1) << "the highlight covers the left word";
  EXPECT_GE(lit.back().last, words[0].last - 1);
  EXPECT_LT(lit.back().last, words[1].first) << "and stops before the right one";
  // The first word is still drawn where it was, in the text's colour.
  const std::vector<Span> dark = InkSpans(selected, 4);
  ASSERT_FALSE(dark.empty());
  EXPECT_NEAR(dark.back().first, words[1].first, 1);
  EXPECT_NEAR(dark.back().last, words[1].last, 1)
      << driver::saveScreenshot(form, "selected_hebrew_word");
}

// Where a click lands, a few pixels inside the ends of a line's ink.
struct HitCase {
  const char* name;
  std::u16string text;
  std::size_t atLeftEnd;
  std::size_t atRightEnd;
};

TEST_F(TextShapingTest, AClickLandsAtTheVisualPlace) {
  const std::vector<HitCase> cases = {
      {"latin", u"abcd", 0, 4},
      {"hebrew, its start at the right", u"אבגד", 4, 0},
      {"hebrew after latin", u"ab אבג", 0, 3},
      {"arabic", u"سلام", 4, 0},
  };
  for (const HitCase& c : cases) {
    const Span ink = AllInk(shown(c.text));
    driver::pressAt(txt, {ink.first + 2, 10}, platform::MouseButton::Left, 0);
    driver::release(txt);
    EXPECT_EQ(driver::cursorPosition(txt), c.atLeftEnd) << c.name << " left end";
    driver::pressAt(txt, {ink.last - 2, 10}, platform::MouseButton::Left, 0);
    driver::release(txt);
    EXPECT_EQ(driver::cursorPosition(txt), c.atRightEnd) << c.name << " right end";
  }
}

TEST_F(TextShapingTest, TheCursorStandsAtTheVisualPlace) {
  // "abc " then four Hebrew letters: after the first of them, the cursor
  // stands near the right end of the Hebrew word, not near its left.
  const Image plain = shown(u"abc אבגד");
  const std::vector<Span> words = InkSpans(plain, 4);
  ASSERT_EQ(words.size(), 2u) << driver::saveScreenshot(form, "latin_and_hebrew");
  txt.SetFocus();
  driver::typeKey(txt, Key::Home);
  for (int step = 0; step < 5; ++step) driver::typeKey(txt, Key::Right);
  ASSERT_EQ(driver::cursorPosition(txt), 5u);
  const int x = driver::cursorColumn(txt);
  EXPECT_GT(x, (words[1].first + words[1].last) / 2) << "right half of the Hebrew word";
  EXPECT_LE(x, words[1].last + 1);
}

// Texts that must look exactly like another: what stands between the two
// letters draws nothing and takes the room it should.
struct SameLookCase {
  const char* name;
  std::u16string text;
  std::u16string looksLike;
};

TEST_F(TextShapingTest, FormatCharactersAndTheNoBreakSpaceLeaveNoInk) {
  const std::vector<SameLookCase> cases = {
      {"no-break space", u"n\u00A0n", u"n n"},       {"zero width joiner", u"n\u200Dn", u"nn"},
      {"zero width non-joiner", u"n\u200Cn", u"nn"}, {"unused soft hyphen", u"n\u00ADn", u"nn"},
      {"left-to-right mark", u"n\u200En", u"nn"},    {"right-to-left mark", u"n\u200Fn", u"nn"},
      {"word joiner", u"n\u2060n", u"nn"},           {"byte order mark", u"n\uFEFFn", u"nn"},
      {"a control code", u"n\u0001n", u"nn"},
  };
  for (const SameLookCase& c : cases) {
    const Image expected = shown(c.looksLike);
    const Image seen = shown(c.text);
    ASSERT_EQ(seen.pixels.size(), expected.pixels.size());
    int differing = 0;
    for (std::size_t at = 0; at < seen.pixels.size(); ++at)
      differing += seen.pixels[at] != expected.pixels[at];
    EXPECT_EQ(differing, 0) << c.name << ": " << describe(c.text) << " "
                            << driver::saveScreenshot(form, std::string("same_look_") + c.name);
  }
}

// Emoji sequences that are one emoji: as wide in ink as one, never as two or
// more side by side.
struct EmojiCase {
  const char* name;
  std::u16string text;
};

TEST_F(TextShapingTest, AnEmojiSequenceIsDrawnAsOneEmoji) {
  const Span single = AllInk(shown(u"\U0001F469"));
  const int one = single.last - single.first + 1;
  ASSERT_GT(one, 5) << "an emoji font draws the woman";
  const std::vector<EmojiCase> cases = {
      {"family of four", u"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"},
      {"flag", u"\U0001F1EA\U0001F1F8"},
      {"thumbs up, skin tone", u"\U0001F44D\U0001F3FD"},
  };
  for (const EmojiCase& c : cases) {
    const Span ink = AllInk(shown(c.text));
    const int width = ink.last - ink.first + 1;
    EXPECT_GT(width, one / 2) << c.name;
    EXPECT_LT(width, one * 3 / 2) << c.name << " "
                                  << driver::saveScreenshot(form, std::string("emoji_") + c.name);
  }
}

}  // namespace
