// Editing and wrapping text beyond ASCII on the core alone, as a table of
// named cases: where the cursor stops (whole clusters: accents typed after
// their letter, an emoji and its skin tone, flags, a ZWJ family, Hangul
// jamo, Devanagari), what Delete and BackSpace remove, where lines wrap
// (between ideographs, after "/" in a URL, at a soft hyphen, never inside a
// cluster) and that no answer reads more than a neighbourhood of a long run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/advances.h"
#include "platform/text/grapheme_clusters.h"
#include "platform/text/text_editing.h"
#include "platform/text/text_layout.h"

namespace {

using platform::text::TextEditing;

const std::u16string kThumbTone = u"\U0001F44D\U0001F3FD";                  // 👍🏽
const std::u16string kFlags = u"\U0001F1EA\U0001F1F8\U0001F1F2\U0001F1FD";  // 🇪🇸🇲🇽
const std::u16string kFamily =  // man, woman, girl, boy joined by ZWJ
    u"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
const std::u16string kJamo = u"\u1112\u1161\u11AB\u1100\u1173\u11AF";     // 한글 as jamo
const std::u16string kNamaste = u"\u0928\u092E\u0938\u094D\u0924\u0947";  // नमस्ते

struct StopsCase {
  const char* name;
  std::u16string text;
  std::vector<std::size_t> stops;  // every cursor stop from the start to the end
};

std::vector<StopsCase> StopsCases() {
  return {
      {"e and a combining acute", u"ce\u0301a", {0, 1, 3, 4}},
      {"n and a combining tilde", u"n\u0303o", {0, 2, 3}},
      {"thumb and skin tone", u"a" + kThumbTone + u"b", {0, 1, 5, 6}},
      {"two flags", kFlags, {0, 4, 8}},
      {"a four-person family", u"x" + kFamily, {0, 1, 12}},
      {"Hangul jamo as two syllables", kJamo, {0, 3, 6}},
      {"Devanagari: consonant with virama, with vowel sign", kNamaste, {0, 1, 2, 4, 6}},
      {"CR LF is one stop, as the store keeps it", u"a\r\nb", {0, 1, 2, 3}},
      {"lone surrogates and NUL are single stops",
       std::u16string(u"\xD800\u0301\xDC00x\0y", 6),
       {0, 2, 3, 4, 5, 6}},
  };
}

TEST(UnicodeEditingTest, CursorStepsGoByWholeClustersBothWays) {
  for (const StopsCase& c : StopsCases()) {
    TextEditing editing;
    editing.setAll(c.text);
    std::vector<std::size_t> right{0};
    while (right.back() < editing.text().size()) right.push_back(editing.nextItem(right.back()));
    EXPECT_EQ(right, c.stops) << c.name;
    std::vector<std::size_t> left{editing.text().size()};
    while (left.front() > 0) left.insert(left.begin(), editing.previousItem(left.front()));
    EXPECT_EQ(left, c.stops) << c.name;
    // A cursor put inside a cluster goes to its start.
    for (std::size_t at = 0; at <= editing.text().size(); ++at) {
      editing.setCursor(at, false);
      EXPECT_TRUE(std::find(c.stops.begin(), c.stops.end(), editing.cursor()) != c.stops.end() &&
                  editing.cursor() <= at)
          << c.name << " at " << at;
    }
  }
}

struct DeleteCase {
  const char* name;
  std::u16string text;
  std::size_t cursor;
  bool forward;  // Delete, else BackSpace
  std::u16string after;
  std::size_t cursorAfter;
};

TEST(UnicodeEditingTest, DeleteTakesAClusterAndBackSpaceOneCodePoint) {
  const std::vector<DeleteCase> cases = {
      {"delete takes the letter with its accent", u"e\u0301x", 0, true, u"x", 0},
      {"backspace takes the accent alone", u"e\u0301x", 2, false, u"ex", 1},
      {"delete takes the first flag whole", kFlags, 0, true, u"\U0001F1F2\U0001F1FD", 0},
      {"backspace after the flags takes one indicator", kFlags, 8, false,
       u"\U0001F1EA\U0001F1F8\U0001F1F2", 6},
      {"delete takes the whole family", kFamily + u"!", 0, true, u"!", 0},
      {"backspace takes the family's last person", kFamily, 11, false, kFamily.substr(0, 9), 9},
      {"delete takes thumb and tone", kThumbTone, 0, true, u"", 0},
      {"backspace takes the tone, a pair whole", kThumbTone, 4, false, u"\U0001F44D", 2},
      {"delete takes a Hangul syllable of jamo", kJamo, 0, true, kJamo.substr(3), 0},
      {"backspace takes the vowel sign", kNamaste, 6, false, kNamaste.substr(0, 5), 5},
  };
  for (const DeleteCase& c : cases) {
    TextEditing editing;
    editing.setAll(c.text);
    editing.setCursor(c.cursor, false);
    c.forward ? editing.deleteForward() : editing.deleteBackward();
    EXPECT_EQ(editing.text().slice(0, editing.text().size()), c.after) << c.name;
    EXPECT_EQ(editing.cursor(), c.cursorAfter) << c.name;
  }
}

TEST(UnicodeEditingTest, TypingBeforeAnAccentKeepsTheCursorAfterTheTypedLetter) {
  TextEditing editing;
  editing.setAll(u"\u0301");
  editing.type(u"e");
  EXPECT_EQ(editing.cursor(), 2u);
  editing.type(u"x");
  EXPECT_EQ(editing.text().slice(0, 3), u"e\u0301x");
}

TEST(UnicodeEditingTest, WordStepsStopOnlyAtClusterBoundaries) {
  TextEditing editing;
  editing.setAll(u"uno \u0301dos " + kFamily + u" fin");
  for (std::size_t at = 0; at < editing.text().size(); at = editing.nextWordStart(at))
    EXPECT_TRUE(platform::text::IsClusterBoundary(editing.text(), editing.nextWordStart(at)));
  for (std::size_t at = editing.text().size(); at > 0; at = editing.previousWordStart(at))
    EXPECT_TRUE(platform::text::IsClusterBoundary(editing.text(), editing.previousWordStart(at)));
}

// One width unit per code unit, two for a pair.
double Width(std::u16string_view units) {
  return static_cast<double>(units.size());
}

struct WrapCase {
  const char* name;
  std::u16string text;
  double width;
  std::vector<std::u16string> lines;
  std::vector<bool> hyphenated;  // each line ends at a soft hyphen
};

TEST(UnicodeEditingTest, LinesWrapWhereUnicodeAllowsAndNeverInsideACluster) {
  const std::vector<WrapCase> cases = {
      {"between ideographs",
       u"ab \u4E00\u4E8C\u4E09\u56DB\u4E94\u516D",
       6,
       {u"ab \u4E00\u4E8C\u4E09", u"\u56DB\u4E94\u516D"},
       {false, false}},
      {"after the slashes of a long URL",
       u"http://example.com/una/ruta/larga",
       12,
       {u"http://", u"example.com/", u"una/ruta/", u"larga"},
       {false, false, false, false}},
      {"at a soft hyphen, which then shows",
       u"extra\u00ADordinario",
       9,
       {u"extra\u00AD", u"ordinario"},
       {true, false}},
      {"an unused soft hyphen shows nothing", u"ex\u00ADtra", 10, {u"ex\u00ADtra"}, {false}},
      {"a date's slashes are no break",
       u"fecha 12/31/2026",
       12,
       {u"fecha ", u"12/31/2026"},
       {false, false}},
      {"a long word breaks between clusters",
       u"abe\u0301\u0301fg",
       3,
       {u"ab", u"e\u0301\u0301", u"fg"},
       {false, false, false}},
      {"two flags that do not fit on one line",
       kFlags,
       6,
       {kFlags.substr(0, 4), kFlags.substr(4)},
       {false, false}},
      {"a family wider than the line stands alone",
       kFamily + kFamily,
       4,
       {kFamily, kFamily},
       {false, false}},
  };
  for (const WrapCase& c : cases) {
    platform::text::TextBuffer buffer;
    buffer.assignNormalising(c.text);
    platform::text::Advances advances(Width);
    platform::text::TextLayout layout(buffer, advances);
    layout.setWidth(c.width);
    layout.layOutSome(SIZE_MAX);
    std::vector<std::u16string> lines;
    std::vector<bool> hyphenated;
    for (std::size_t line = 0; line < layout.lineCount(); ++line) {
      const std::size_t start = layout.lineStart(line);
      lines.push_back(buffer.slice(start, layout.lineEnd(line) - start));
      hyphenated.push_back(layout.endsAtSoftHyphen(line));
    }
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_EQ(hyphenated, c.hyphenated) << c.name;
  }
}

// Runs no one writes, longer than any rule looks: a letter with 100 000
// accents, 100 000 regional indicators. Clusters stay short enough to step
// over at once and never split a pair.
TEST(UnicodeEditingTest, HugeRunsGiveBoundedClusters) {
  const std::vector<std::u16string> texts = {
      u"e" + std::u16string(100000, u'\u0301'),
      [] {
        std::u16string indicators;
        for (int index = 0; index < 50000; ++index) indicators += u"\U0001F1EA";
        return indicators;
      }(),
  };
  for (const std::u16string& text : texts) {
    TextEditing editing;
    editing.setAll(text);
    std::vector<std::size_t> stops{0};
    while (stops.back() < text.size()) {
      stops.push_back(editing.nextItem(stops.back()));
      const std::size_t length = stops.back() - stops[stops.size() - 2];
      ASSERT_GT(length, 0u);
      ASSERT_LE(length, 2 * platform::text::kLongCluster);
      ASSERT_FALSE(stops.back() < text.size() && text[stops.back()] >= 0xDC00 &&
                   text[stops.back()] <= 0xDFFF);
    }
    for (std::size_t index = stops.size() - 1; index > 0; --index)
      ASSERT_EQ(editing.previousItem(stops[index]), stops[index - 1]);
  }
}

}  // namespace
