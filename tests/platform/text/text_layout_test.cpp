// Screen lines on the core alone, with made-up advance widths (one unit per
// code unit, two for a pair or a "W"): greedy wrapping cases; laying out
// again after random edits gives what laying out afresh gives, whether the
// lines were asked for at once, lazily or in slices, and so do edits that
// change lines before their own; the pen and the position
// under it agree.
#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/text/line_breaks.h"
#include "platform/text/text_editing.h"

namespace {

using platform::text::Advances;
using platform::text::TextBuffer;
using platform::text::TextEditing;
using platform::text::TextLayout;

double Width(std::u16string_view units) {
  return units.size() == 2 || units == u"W" ? 2.0 : 1.0;
}

// A text, its widths and its layout, built together.
struct Laid {
  explicit Laid(std::u16string_view text, double width) {
    buffer.assignNormalising(text);
    layout.setWidth(width);
    layout.reset();
  }
  std::vector<std::u16string> lines() {
    std::vector<std::u16string> out;
    layout.layOutSome(SIZE_MAX);
    for (std::size_t line = 0; line < layout.lineCount(); ++line) {
      const std::size_t start = layout.lineStart(line);
      out.push_back(buffer.slice(start, layout.lineEnd(line) - start));
    }
    return out;
  }
  TextBuffer buffer;
  Advances advances{Width};
  TextLayout layout{buffer, advances};
};

struct WrapCase {
  const char* name;
  std::u16string text;
  double width;
  std::vector<std::u16string> lines;
};

TEST(TextLayoutTest, GreedyWrapping) {
  const std::u16string pair = u"\U0001F600";
  const std::vector<WrapCase> cases = {
      {"at the last blank that fits", u"uno dos tres", 8, {u"uno dos ", u"tres"}},
      {"a word longer than a line broken anywhere", u"abcdefghij", 4, {u"abcd", u"efgh", u"ij"}},
      {"a long word after a blank starts its own line",
       u"ab cdefghij",
       4,
       {u"ab ", u"cdef", u"ghij"}},
      {"blanks hang past the edge", u"aaa      bbb", 4, {u"aaa      ", u"bbb"}},
      {"wide letters", u"WWW W", 4, {u"WW", u"W ", u"W"}},
      {"a pair is never split", u"a" + pair + pair, 3, {u"a" + pair, pair}},
      {"a pair wider than the line stands alone", pair + pair, 1, {pair, pair}},
      {"a break ends its line", u"ab\ncd", 10, {u"ab\n", u"cd"}},
      {"a trailing break leaves an empty last line", u"ab\r\n", 10, {u"ab\n", u""}},
      {"empty text is one empty line", u"", 10, {u""}},
      {"a tab moves to the next stop", u"a\tbcdefghijk", 12, {u"a\t", u"bcdefghijk"}},
      {"no wrapping at zero width", u"aaaa bbbb\ncc", 0, {u"aaaa bbbb\n", u"cc"}},
  };
  for (const WrapCase& c : cases) {
    Laid laid(c.text, c.width);
    EXPECT_EQ(laid.lines(), c.lines) << c.name;
  }
}

// Words, long runs without a blank, breaks and pairs: what makes new line
// starts meet old ones soon, late or never.
std::u16string RandomPiece(std::mt19937& random) {
  std::u16string piece;
  const int parts = 1 + static_cast<int>(random() % 6);
  for (int part = 0; part < parts; ++part) {
    switch (random() % 8) {
      case 0:
        piece += std::u16string(random() % (random() % 8 == 0 ? 150000 : 300), u'q');
        break;
      case 1:
        piece += u"\n";
        break;
      case 2:
        piece += u"\U0001F600";
        break;
      case 3:
        piece += u"  ";
        break;
      default:
        piece += std::u16string(1 + random() % 9, u'a' + static_cast<char16_t>(random() % 3));
        piece += u' ';
    }
  }
  return piece;
}

bool InsidePair(const TextBuffer& buffer, std::size_t at) {
  return at > 0 && at < buffer.size() && platform::text::IsLowSurrogate(buffer.at(at)) &&
         platform::text::IsHighSurrogate(buffer.at(at - 1));
}

std::vector<std::size_t> AllStarts(TextLayout& layout) {
  layout.layOutSome(SIZE_MAX);
  std::vector<std::size_t> starts;
  for (std::size_t line = 0; line < layout.lineCount(); ++line)
    starts.push_back(layout.lineStart(line));
  return starts;
}

TEST(TextLayoutTest, LayingOutAfterEditsEqualsLayingOutAfresh) {
  std::mt19937 random(1987);
  Advances advances(Width);
  TextBuffer buffer;
  TextLayout layout(buffer, advances);
  layout.setWidth(40);
  for (int step = 0; step < 300; ++step) {
    const std::size_t size = buffer.size();
    const std::size_t at = random() % (size + 1);
    if (random() % 3 == 0 || size > 600000) {
      const std::size_t count = std::min<std::size_t>(size - at, random() % 2 == 0 ? 3 : 70000);
      // Deletions never split a pair, as the editing commands never do.
      const std::size_t from = InsidePair(buffer, at) ? at - 1 : at;
      std::size_t to = std::min(size, from + count);
      if (InsidePair(buffer, to)) ++to;
      buffer.erase(from, to - from);
      layout.update(from, to - from, 0);
    } else {
      const std::size_t into = InsidePair(buffer, at) ? at - 1 : at;
      const std::size_t inserted = buffer.insertNormalising(into, RandomPiece(random));
      layout.update(into, 0, inserted);
    }
    // Some lines asked for now, some laid out in a slice, the rest pending.
    TextBuffer copy;
    copy.assignNormalising(buffer.slice(0, buffer.size()));
    TextLayout fresh(copy, advances);
    fresh.setWidth(40);
    const std::size_t probe = random() % (buffer.size() + 1);
    ASSERT_EQ(layout.lineOf(probe), fresh.lineOf(probe)) << "step " << step;
    if (random() % 2 == 0) layout.layOutSome(random() % 100000);
    if (step % 10 == 0) {
      ASSERT_EQ(AllStarts(layout), AllStarts(fresh)) << "step " << step;
    }
  }
}

// Edits whose effect reaches lines before their own: each text laid out,
// then edited through the editing core, must wrap as it does laid out afresh.
struct ReachCase {
  const char* name;
  std::u16string text;
  double width;
  std::function<void(TextEditing&)> edit;
};

TEST(TextLayoutTest, EditsThatChangeLinesBeforeTheirOwnRelayThem) {
  const std::vector<ReachCase> cases = {
      // " " alone on a line, as "W" ended both it and the word after it.
      {"a word broken at the width, then its last item removed", u" bbbbbbbbbW", 10,
       [](TextEditing& e) { e.deleteBackward(); }},
      {"the same after blanks", u"   bbbbbbbW", 10, [](TextEditing& e) { e.deleteBackward(); }},
      {"a pair made whole by the edit", std::u16string(u" bbbbbbbbb") + char16_t(0xD83D), 10,
       [](TextEditing& e) { e.type(std::u16string(1, char16_t(0xDE00))); }},
      {"a line before the one before", u"a bbbbbbbbbW", 10,
       [](TextEditing& e) { e.deleteBackward(); }},
  };
  for (const ReachCase& c : cases) {
    Advances advances(Width);
    TextEditing editing;
    TextLayout layout(editing.text(), advances);
    layout.setWidth(c.width);
    editing.onChange = [&](const platform::text::Change& change) {
      layout.update(change.position, change.removed.size(), change.inserted);
    };
    editing.paste(c.text);
    c.edit(editing);
    Laid fresh(editing.text().slice(0, editing.text().size()), c.width);
    EXPECT_EQ(AllStarts(layout), AllStarts(fresh.layout)) << c.name;
  }
}

TEST(TextLayoutTest, LinesAskedForInAnyOrderEqualTheWholeLayout) {
  std::mt19937 random(5);
  std::u16string text;
  while (text.size() < 400000) text += RandomPiece(random);
  Laid eager(text, 30);
  const std::vector<std::size_t> expected = AllStarts(eager.layout);
  Laid lazy(text, 30);
  for (int question = 0; question < 200; ++question) {
    const std::size_t line = random() % expected.size();
    ASSERT_EQ(lazy.layout.lineStart(line), expected[line]) << "line " << line;
    const std::size_t position = random() % text.size();
    const std::size_t found = lazy.layout.lineOf(position);
    ASSERT_LE(expected[found], position);
    ASSERT_TRUE(found + 1 == expected.size() || expected[found + 1] > position);
  }
  EXPECT_EQ(AllStarts(lazy.layout), expected);
}

TEST(TextLayoutTest, ThePositionUnderThePenIsThePositionItCameFrom) {
  Laid laid(u"uno\tdos WWW \U0001F600 abcdefghijklmnop qr\nfin", 10);
  laid.layout.layOutSome(SIZE_MAX);
  for (std::size_t line = 0; line < laid.layout.lineCount(); ++line) {
    const std::size_t last = laid.layout.lastPositionOf(line);
    for (std::size_t at = laid.layout.lineStart(line); at <= last;
         at += platform::text::ItemLength(laid.buffer, at)) {
      ASSERT_EQ(laid.layout.positionAt(line, laid.layout.xOf(line, at)), at) << "at " << at;
      ASSERT_EQ(laid.layout.lineOf(at), line) << "at " << at;
      if (at == laid.buffer.size()) break;
    }
  }
}

}  // namespace
