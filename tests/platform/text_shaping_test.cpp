// How a text box draws and hit-tests text that the system shapes, on every
// backend: right-to-left words keep their places when one is selected, a
// click and the cursor stand at the visual places, format characters and the
// no-break space leave no ink, a character beyond U+FFFF is one glyph. What
// is compared is read from the box's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver.h"
#include "platform/form.h"
#include "platform/text_box.h"

namespace {

using driver::Describe;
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
    EXPECT_TRUE(driver::WaitForUnloadedForms());
  }
  // The box showing `text` alone, its cursor hidden.
  Image shown(std::u16string_view text) {
    txt.setText(text);
    driver::HideTextCursor(txt);
    driver::RunEventsFor(50);
    return driver::Region(form, driver::RectInForm(txt));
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
                              << driver::SaveScreenshot(form, "hebrew_words");
  // From the end, Shift+Left four times selects the second word.
  driver::TypeKey(txt, Key::End);
  for (int step = 0; step < 4; ++step) driver::TypeKey(txt, Key::Left, platform::ShiftMask::Shift);
  driver::HideTextCursor(txt);
  driver::RunEventsFor(50);
  const Image selected = driver::Region(form, driver::RectInForm(txt));
  const std::vector<Span> lit = InkSpans(selected, 0, IsHighlight);
  ASSERT_FALSE(lit.empty()) << "something is highlighted "
                            << driver::SaveScreenshot(form, "selected_hebrew_word");
  EXPECT_LE(lit.front().first, words[0].first + 1) << "the highlight covers the left word";
  EXPECT_GE(lit.back().last, words[0].last - 1);
  EXPECT_LT(lit.back().last, words[1].first) << "and stops before the right one";
  // The first word is still drawn where it was, in the text's colour.
  const std::vector<Span> dark = InkSpans(selected, 4);
  ASSERT_FALSE(dark.empty());
  EXPECT_NEAR(dark.back().first, words[1].first, 1);
  EXPECT_NEAR(dark.back().last, words[1].last, 1)
      << driver::SaveScreenshot(form, "selected_hebrew_word");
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
    // Read while the button is down: its release, at the box's middle,
    // would drag.
    driver::PressAt(txt, {ink.first + 2, 10}, platform::MouseButton::Left,
                    platform::ShiftMask::None);
    EXPECT_EQ(driver::CursorPosition(txt), c.atLeftEnd) << c.name << " left end";
    driver::Release(txt);
    driver::TypeKey(txt, Key::Home);  // no selection, which a press would drag
    driver::PressAt(txt, {ink.last - 2, 10}, platform::MouseButton::Left,
                    platform::ShiftMask::None);
    EXPECT_EQ(driver::CursorPosition(txt), c.atRightEnd) << c.name << " right end";
    driver::Release(txt);
  }
}

TEST_F(TextShapingTest, TheCursorStandsAtTheVisualPlace) {
  // "abc " then four Hebrew letters: after the first of them, the cursor
  // stands near the right end of the Hebrew word, not near its left.
  const Image plain = shown(u"abc אבגד");
  const std::vector<Span> words = InkSpans(plain, 4);
  ASSERT_EQ(words.size(), 2u) << driver::SaveScreenshot(form, "latin_and_hebrew");
  txt.SetFocus();
  driver::TypeKey(txt, Key::Home);
  for (int step = 0; step < 5; ++step) driver::TypeKey(txt, Key::Right);
  ASSERT_EQ(driver::CursorPosition(txt), 5u);
  const int x = driver::CursorColumn(txt);
  EXPECT_GT(x, (words[1].first + words[1].last) / 2) << "right half of the Hebrew word";
  EXPECT_LE(x, words[1].last + 1);
}

// Texts that must look like another: what stands between the two letters
// draws nothing and takes the room it should.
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
    // The same letters of ink at the same places, to a pixel.
    const std::vector<Span> expected = InkSpans(shown(c.looksLike), 0);
    const std::vector<Span> seen = InkSpans(shown(c.text), 0);
    ASSERT_EQ(seen.size(), expected.size())
        << c.name << " " << driver::SaveScreenshot(form, std::string("same_look_") + c.name);
    for (std::size_t at = 0; at < seen.size(); ++at) {
      EXPECT_NEAR(seen[at].first, expected[at].first, 1) << c.name << ": " << Describe(c.text);
      EXPECT_NEAR(seen[at].last, expected[at].last, 1) << c.name << ": " << Describe(c.text);
    }
  }
}

// The ink of a drawing, as a mask of its bounding rectangle.
struct InkMask {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<bool> ink;
};

InkMask MaskOf(const Image& image) {
  InkMask mask;
  int right = -1;
  int bottom = -1;
  mask.left = image.width;
  mask.top = image.height;
  for (int y = 0; y < std::min(image.height, 60); ++y)
    for (int x = 0; x < image.width - 40; ++x)
      if (IsInk(image.at(x, y))) {
        mask.left = std::min(mask.left, x);
        mask.top = std::min(mask.top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  mask.width = right - mask.left + 1;
  mask.height = bottom - mask.top + 1;
  for (int y = mask.top; y <= bottom; ++y)
    for (int x = mask.left; x <= right; ++x) mask.ink.push_back(IsInk(image.at(x, y)));
  return mask;
}

// Whether `mask` shows in `image` somewhere: nine in ten of its pixels, ink
// and blank, agreeing (a glyph drawn at another fraction of a pixel shifts
// some of its edges).
bool Shows(const Image& image, const InkMask& mask) {
  for (int top = 0; top + mask.height <= std::min(image.height, 60); ++top)
    for (int left = 0; left + mask.width <= image.width - 40; ++left) {
      int agree = 0;
      for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
          agree += IsInk(image.at(left + x, top + y)) == mask.ink[y * mask.width + x];
      if (agree * 10 >= static_cast<int>(mask.ink.size()) * 9) return true;
    }
  return false;
}

// What the box's font lacks comes from a font that has it: no character
// shows as the missing glyph, which U+FFFF (a noncharacter, in no font)
// shows, and an emoji's ink stays inside its advance.
TEST_F(TextShapingTest, NoCharacterShowsAsTheMissingGlyph) {
  const InkMask missing = MaskOf(shown(u"\uFFFF"));
  ASSERT_GT(missing.width, 2) << "the missing glyph has ink "
                              << driver::SaveScreenshot(form, "missing_glyph");
  ASSERT_TRUE(Shows(shown(u"ab\uFFFFcd"), missing)) << "and is found among letters";
  struct Case {
    const char* name;
    std::u16string text;
  };
  const std::vector<Case> cases = {
      {"e and a combining acute", u"e\u0301"},
      {"n and a combining tilde", u"n\u0303"},
      {"an emoji with a skin tone", u"\U0001F44D\U0001F3FD"},
      {"a flag", u"\U0001F1EA\U0001F1F8"},
      {"a family of four", u"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"},
      {"hebrew", u"עברית"},
      {"arabic, joined", u"العربية"},
      {"devanagari", u"हिन्दी"},
      {"thai", u"สวัสดี"},
      {"cjk and hangul", u"漢字 한국어"},
  };
  for (const Case& c : cases) {
    const Image image = shown(c.text);
    const std::string look = driver::SaveScreenshot(form, std::string("no_missing_glyph_") + c.name);
    const std::vector<Span> ink = InkSpans(image, 0);
    ASSERT_FALSE(ink.empty()) << c.name << " " << look;
    EXPECT_FALSE(Shows(image, missing)) << c.name << " " << look;
    // The advance runs between the cursor's places at the two ends.
    driver::TypeKey(txt, Key::Home);
    const int home = driver::CursorColumn(txt);
    driver::TypeKey(txt, Key::End);
    const int end = driver::CursorColumn(txt);
    EXPECT_GE(ink.front().first, std::min(home, end) - 1) << c.name << ": inside its advance";
    EXPECT_LE(ink.back().last, std::max(home, end) + 1) << c.name << ": inside its advance";
  }
}

// A character beyond U+FFFF is one glyph, drawn once and inside its advance
// (not two halves, the second over what follows).
TEST_F(TextShapingTest, ACharacterBeyondTheBasicPlaneIsOneGlyph) {
  for (const std::u16string character : {u"\U0001F600", u"\U0001D11E", u"\U00020000"}) {
    const std::vector<Span> ink = InkSpans(shown(character), 0);
    ASSERT_EQ(ink.size(), 1u) << Describe(character) << " "
                              << driver::SaveScreenshot(form, "beyond_the_basic_plane");
    driver::TypeKey(txt, Key::End);
    EXPECT_LE(ink.front().last, driver::CursorColumn(txt) + 1) << Describe(character);
    EXPECT_GT(ink.front().last - ink.front().first, 4) << Describe(character);
  }
}

}  // namespace
