// The wrap with a shaper, which measures lines by pieces (a word with its
// blanks, an ideograph alone, a short Latin line not at all) and takes
// shortcuts to find clusters and breaks, against a greedy wrap written as
// the rule: clusters taken while they fit, blanks hanging, the line ended at
// its last break opportunity (Unicode's) before the cluster that does not
// fit, or before that cluster. The shaper's widths add up item by item, each
// as wide as its code point says, so the two must agree to the unit: on CJK,
// CJK mixed with Latin, Arabic, Devanagari, emoji and long URLs, at several
// widths, on random text of every kind of cluster, and after edits that move
// the store's gap through the text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/text/advances.h"
#include "platform/text/grapheme_clusters.h"
#include "platform/text/line_break_opportunities.h"
#include "platform/text/line_shaper.h"
#include "platform/text/text_buffer.h"
#include "platform/text/text_layout.h"

namespace {

using platform::text::Advances;
using platform::text::LineBreak;
using platform::text::TextBuffer;
using platform::text::TextLayout;

constexpr double kTabStop = 8;

char32_t CodePointAt(std::u16string_view units, std::size_t at, std::size_t& length) {
  const char16_t unit = units[at];
  if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < units.size() && units[at + 1] >= 0xDC00 &&
      units[at + 1] <= 0xDFFF) {
    length = 2;
    return 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[at + 1]) - 0xDC00);
  }
  length = 1;
  return unit;
}

// An item's width: wide for ideographs, kana, Hangul and emoji, and
// otherwise one of three by its code point, so that a piece measured over
// the wrong units comes to another width.
double ItemWidth(char32_t code) {
  if (code == 0x200B) return 0;  // what a control code is shaped as
  if ((code >= 0x2E80 && code <= 0xD7FF) || code >= 0x1F000) return 2;
  return 1 + 0.25 * static_cast<double>(code % 3);
}

class ItemSumShaper : public platform::text::LineShaper {
 public:
  double runWidth(std::u16string_view units) override {
    double width = 0;
    std::size_t length = 1;
    for (std::size_t at = 0; at < units.size(); at += length)
      width += ItemWidth(CodePointAt(units, at, length));
    return width;
  }
  double cursorX(std::u16string_view line, std::size_t position,
                 platform::text::LinePlace) override {
    return runWidth(line.substr(0, position));
  }
  std::size_t cursorAt(std::u16string_view, double, platform::text::LinePlace) override {
    return 0;
  }
};

bool IsBlank(char16_t unit) {
  return unit == u' ' || unit == u'\t';
}

// The pen after the cluster [at, end) set at `x`, as the rule measures it:
// its items' widths, a tab to the next stop, control codes nothing.
double After(std::u16string_view text, std::size_t at, std::size_t end, double x) {
  std::size_t length = 1;
  for (std::size_t item = at; item < end; item += length) {
    const char32_t code = CodePointAt(text, item, length);
    if (code == u'\t') {
      x = (static_cast<int>(x / kTabStop) + 1) * kTabStop;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      x += ItemWidth(0xFFFD);  // a lone half, drawn as U+FFFD
    } else if (code >= 0x20 && code != 0x7F) {
      x += ItemWidth(code);
    }
  }
  return x;
}

// Where the line that starts at `start` ends (the next one's start); `last`:
// no line follows it.
std::size_t GreedyLineEnd(std::u16string_view text, std::size_t start, double width, bool& last) {
  double x = 0;
  std::size_t lastBreak = start;
  for (std::size_t at = start; at < text.size();) {
    if (text[at] == u'\n') {
      last = false;
      return at + 1;
    }
    if (at > start && platform::text::LineBreakBefore(text, at) != LineBreak::None &&
        (text[at - 1] != u'\u00AD' || x + ItemWidth(u'-') <= width))
      lastBreak = at;
    const std::size_t end = platform::text::NextClusterBoundary(text, at);
    const double after = After(text, at, end, x);
    if (!IsBlank(text[at]) && after > width && at > start) {
      last = false;
      return lastBreak > start ? lastBreak : at;
    }
    x = after;
    at = end;
  }
  last = true;
  return text.size();
}

std::vector<std::size_t> GreedyStarts(std::u16string_view text, double width) {
  std::vector<std::size_t> starts = {0};
  bool last = false;
  for (std::size_t start = 0;;) {
    start = GreedyLineEnd(text, start, width, last);
    if (last) return starts;
    starts.push_back(start);
  }
}

std::vector<std::size_t> LaidOutStarts(TextLayout& layout) {
  layout.layOutSome(SIZE_MAX);
  std::vector<std::size_t> starts;
  for (std::size_t line = 0; line < layout.lineCount(); ++line)
    starts.push_back(layout.lineStart(line));
  return starts;
}

std::vector<std::size_t> ShapedStarts(std::u16string_view text, double width) {
  ItemSumShaper shaper;
  Advances advances(shaper, kTabStop);
  TextBuffer buffer;
  buffer.assignNormalising(text);
  TextLayout layout(buffer, advances);
  layout.setWidth(width);
  return LaidOutStarts(layout);
}

std::u16string Repeated(std::u16string_view piece, std::size_t units) {
  std::u16string text;
  while (text.size() < units) text += piece;
  return text;
}

struct ScriptCase {
  const char* name;
  std::u16string text;
};

TEST(ShapedWrapTest, LinesOfEveryScriptStartWhereAGreedyWrapOverClustersStartsThem) {
  const std::vector<ScriptCase> cases = {
      {"cjk, no blank", Repeated(u"中文日本語の文章と한국어", 300)},
      {"cjk with its punctuation, which no line starts with",
       Repeated(u"「日本語」の文章、句読点。漢字かな交じり！", 300)},
      {"cjk mixed with latin",
       Repeated(u"Qt 6 はクロスプラットフォームのtoolkitです。Hello世界 and 中文 text ", 400)},
      {"arabic, with marks", Repeated(u"النص العربي المكتوب هنا يتصل مُحَمَّد ", 400)},
      {"devanagari", Repeated(u"हिन्दी भाषा में लिखा गया पाठ क्षेत्रीय ", 400)},
      {"emoji: a skin tone, flags, a family, a heart with its selector",
       Repeated(u"\U0001F600\U0001F44D\U0001F3FD \U0001F1EA\U0001F1F8\U0001F1F2\U0001F1FD "
                u"\U0001F468\u200D\U0001F469\u200D\U0001F467 \u2764\uFE0F ok\U0001F44D ",
                400)},
      {"a long url", Repeated(u"https://example.com/path/to/a/resource-name?query=1&x=2/ ", 300)},
      {"short latin lines",
       Repeated(u"uno dos\ntres cuatro cinco\n\nseis siete ocho nueve\n", 300)},
      {"latin lines with tabs, an accent made of two and a soft hyphen",
       Repeated(u"a\tb cafe\u0301 extra\u00ADordinario ¿qué tal? año\n", 300)},
      {"one word longer than any line", std::u16string(500, u'q')},
  };
  for (const ScriptCase& c : cases) {
    for (const double width : {3.5, 9.0, 17.25, 40.0, 75.0}) {
      EXPECT_EQ(ShapedStarts(c.text, width), GreedyStarts(c.text, width))
          << c.name << " at width " << width;
    }
  }
}

// Every kind of cluster and break around every other: letters of several
// scripts, combining and spacing marks, ZWJ sequences, regional indicators,
// Hangul jamo and syllables, ideographs, blanks, breaks, hyphens, slashes,
// control codes and lone halves of pairs.
std::u16string RandomText(std::mt19937& random, std::size_t units) {
  static const std::vector<std::u16string> kPool = {
      u"a",          u"Z",          u"7",      u"é",      u"ñ",      u"\u0301", u"\u093F",
      u"\u094D",     u"क",          u"ب",      u"\u064E", u"\u200D", u"\u200C", u"\U0001F1EA",
      u"\U0001F1F8", u"\u1100",     u"\u1161", u"\u11A8", u"한",     u"中",     u"の",
      u"\U0001F600", u"\U0001F3FD", u"\u2764", u"\uFE0F", u" ",      u"  ",     u"\t",
      u"\n",         u"-",          u"/",      u"(",      u")",      u"\u00AD", u"\u00A0",
      u"\u0007",     u"\u200B",     u"。",     u"、",     u"!",      u"$",      u"1.5"};
  std::u16string text;
  while (text.size() < units) {
    const std::u16string& piece = kPool[random() % kPool.size()];
    text += piece;
    if (random() % 40 == 0) text += char16_t(0xD800 + random() % 0x800);  // a lone half
  }
  return text;
}

TEST(ShapedWrapTest, RandomTextOfEveryKindOfClusterWrapsAsTheRule) {
  std::mt19937 random(1414);
  for (int round = 0; round < 150; ++round) {
    const std::u16string text = RandomText(random, 50 + random() % 400);
    TextBuffer stored;
    stored.assignNormalising(text);
    const std::u16string normalised = stored.slice(0, stored.size());
    for (const double width : {0.5, 4.0, 11.5, 30.0}) {
      ASSERT_EQ(ShapedStarts(normalised, width), GreedyStarts(normalised, width))
          << "round " << round << " at width " << width;
    }
  }
}

TEST(ShapedWrapTest, EditsAnywhereInTheStoreWrapAsTheRule) {
  std::mt19937 random(77);
  ItemSumShaper shaper;
  Advances advances(shaper, kTabStop);
  TextBuffer buffer;
  TextLayout layout(buffer, advances);
  layout.setWidth(13);
  for (int step = 0; step < 400; ++step) {
    const std::size_t size = buffer.size();
    std::size_t at = random() % (size + 1);
    // Never between the halves of a pair, as the editing commands never edit.
    if (at > 0 && at < size && buffer.at(at) >= 0xDC00 && buffer.at(at) <= 0xDFFF &&
        buffer.at(at - 1) >= 0xD800 && buffer.at(at - 1) <= 0xDBFF)
      --at;
    if (random() % 3 == 0 && size > 0) {
      std::size_t to = std::min(size, at + 1 + random() % 40);
      if (to < size && buffer.at(to) >= 0xDC00 && buffer.at(to) <= 0xDFFF &&
          buffer.at(to - 1) >= 0xD800 && buffer.at(to - 1) <= 0xDBFF)
        ++to;
      buffer.erase(at, to - at);
      layout.update(at, to - at, 0);
    } else {
      const std::size_t inserted =
          buffer.insertNormalising(at, RandomText(random, 1 + random() % 60));
      layout.update(at, 0, inserted);
    }
    if (step % 8 == 0) {
      const std::u16string text = buffer.slice(0, buffer.size());
      ASSERT_EQ(LaidOutStarts(layout), GreedyStarts(text, 13)) << "step " << step;
    }
  }
}

}  // namespace
