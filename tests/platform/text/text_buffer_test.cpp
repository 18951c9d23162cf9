// The text store on its own: line breaks made single LFs on the way in and CR
// LF on the way out, and a seeded run of edits at random places checked
// against a plain string after each one.
#include "platform/text/text_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/text/line_breaks.h"

namespace {

using platform::text::TextBuffer;

// Joins the parts on either side of the gap, so the tests can compare contents wherever the last
// edit left the gap.
std::u16string Whole(const TextBuffer& buffer) {
  return std::u16string(buffer.firstPart()) + std::u16string(buffer.secondPart());
}

struct BreakCase {
  const char* name;
  std::u16string in;
  std::u16string stored;
};

TEST(LineBreaksTest, EveryBreakIsStoredAsOneLfAndReadAsCrLf) {
  const std::vector<BreakCase> cases = {
      {"CR LF", u"a\r\nb", u"a\nb"},
      {"lone CR", u"a\rb", u"a\nb"},
      {"lone LF", u"a\nb", u"a\nb"},
      {"CR CR LF", u"a\r\r\nb", u"a\n\nb"},
      {"LF CR is two", u"a\n\rb", u"a\n\nb"},
      {"line and paragraph separators", u"\u2028x\u2029", u"\nx\n"},
      {"trailing CR", u"x\r", u"x\n"},
      {"others untouched",
       {0, 0xFDD0, 0xD800, 0xA0, u'\t', 0xFFFE},
       {0, 0xFDD0, 0xD800, 0xA0, u'\t', 0xFFFE}},
  };
  for (const BreakCase& c : cases) {
    EXPECT_EQ(platform::text::WithSingleBreaks(c.in), c.stored) << c.name;
    std::u16string crLf;
    platform::text::AppendWithCrLf(c.stored, crLf);
    std::u16string expected = c.stored;
    // Resuming at `at + 2` steps over the CR LF just written; at + 1 would find the same LF again
    // and never end. In "a\n\nb" the break at 1 becomes two units, and the search goes on at 3,
    // the second LF.
    for (std::size_t at = expected.find(u'\n'); at != std::u16string::npos;
         at = expected.find(u'\n', at + 2))
      expected.replace(at, 1, u"\r\n");
    EXPECT_EQ(crLf, expected) << c.name;
  }
}

// Every bounded search, with the gap at every place: a search that ends
// before, at or after the gap, or past the end, stops at its bound.
TEST(TextBufferTest, BoundedFindStopsAtItsBoundWhereverTheGapIs) {
  const std::u16string model = u"ab\ncd\n\nef";
  for (std::size_t gap = 0; gap <= model.size(); ++gap) {
    TextBuffer buffer;
    buffer.assignNormalising(model);
    buffer.erase(gap, 0);  // moves the gap there
    ASSERT_EQ(Whole(buffer), model);
    // Proves the empty erase really moved the gap; otherwise every round could be searching with
    // the gap in one place.
    ASSERT_EQ(buffer.firstPart().size(), gap);
    for (std::size_t from = 0; from <= model.size(); ++from) {
      for (std::size_t to = 0; to <= model.size() + 1; ++to) {
        // The bound, cut to the text's size, is the answer when no break comes before it. With 9
        // units, from 3 to 4 gives 4 though the next break is at 5, and from 7 to 10 gives 9. A
        // reversed range such as 5 to 3 gives 3.
        const std::size_t expected = from >= to
                                         ? std::min(to, model.size())
                                         : std::min({model.find(u'\n', from), to, model.size()});
        EXPECT_EQ(buffer.find(u'\n', from, to), expected)
            << "gap " << gap << ", from " << from << ", to " << to;
      }
    }
  }
}

TEST(TextBufferTest, RandomEditsMatchAPlainString) {
  // The fixed seed repeats the same edits on each run, so a reported step can be reached again.
  std::mt19937 random(7);
  const char16_t pool[] = {u'a', u' ', u'\n', u'\r', 0, 0xD83D, 0xDE00, 0x00F1, 0x2028};
  TextBuffer buffer;
  std::u16string model;
  for (int step = 0; step < 3000; ++step) {
    const std::size_t at = model.empty() ? 0 : random() % (model.size() + 1);
    const int action = static_cast<int>(random() % 10);
    if (action < 5) {
      std::u16string piece(random() % (step % 50 == 0 ? 20000 : 30), u'x');
      for (char16_t& unit : piece) unit = pool[random() % std::size(pool)];
      const std::u16string stored = platform::text::WithSingleBreaks(piece);
      // The count returned is of units stored, not passed in: a CR LF in the piece counts once.
      // The piece is normalised by itself, so a CR at its end stays a separate break even before
      // an LF already in the text.
      ASSERT_EQ(buffer.insertNormalising(at, piece), stored.size());
      model.insert(at, stored);
    } else if (action < 9) {
      const std::size_t count = std::min<std::size_t>(random() % 40, model.size() - at);
      buffer.erase(at, count);
      model.erase(at, count);
    } else {
      // All CRs, so the new text is nothing but breaks, and a count left over from the old text
      // would show below.
      const std::u16string fresh(random() % 100, u'\r');
      buffer.assignNormalising(fresh);
      model = platform::text::WithSingleBreaks(fresh);
    }
    ASSERT_EQ(buffer.size(), model.size()) << "step " << step;
    ASSERT_EQ(Whole(buffer), model) << "step " << step;
    ASSERT_EQ(buffer.breakCount(),
              static_cast<std::size_t>(std::count(model.begin(), model.end(), u'\n')))
        << "step " << step;
    const std::size_t from = model.empty() ? 0 : random() % model.size();
    ASSERT_EQ(buffer.find(u'\n', from), std::min(model.find(u'\n', from), model.size()));
    // With 10 units and from at 4, the bound falls between 4, an empty range, and 11.
    const std::size_t to = from + random() % (model.size() - from + 2);  // at times past the end
    ASSERT_EQ(buffer.find(u'\n', from, to), std::min({model.find(u'\n', from), to, model.size()}))
        << "step " << step;
    const std::size_t count = std::min<std::size_t>(random() % 100, model.size() - from);
    ASSERT_EQ(buffer.slice(from, count), model.substr(from, count)) << "step " << step;
  }
}

}  // namespace
