// Each paragraph's direction is its first strong character's, kept across
// edits: after every edit of a long run of them, the kept answers agree
// with answers worked out afresh, at every paragraph.
#include "platform/text/paragraph_directions.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using platform::text::Direction;
using platform::text::LineShaper;
using platform::text::ParagraphDirections;
using platform::text::TextBuffer;

// Hebrew letters run right to left, ASCII letters left to right; the rest
// (digits, blanks, punctuation) is neutral. Counts what it is asked.
class Letters final : public LineShaper {
 public:
  std::optional<Direction> strongDirection(char32_t c) override {
    ++asked;
    if (c >= U'א' && c <= U'ת') return Direction::RightToLeft;
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return Direction::LeftToRight;
    return std::nullopt;
  }
  double runWidth(std::u16string_view) override { return 0; }
  double cursorX(std::u16string_view, std::size_t, platform::text::LinePlace) override { return 0; }
  std::size_t cursorAt(std::u16string_view, double, platform::text::LinePlace) override {
    return 0;
  }
  std::size_t asked = 0;
};

Direction Fresh(const TextBuffer& text, std::size_t position) {
  std::size_t start = position;
  while (start > 0 && text.at(start - 1) != u'\n') --start;
  Letters letters;
  for (std::size_t at = start; at < text.size() && text.at(at) != u'\n'; ++at)
    if (const auto strong = letters.strongDirection(text.at(at))) return *strong;
  return Direction::LeftToRight;
}

TEST(ParagraphDirections, TheFirstStrongCharacterDecides) {
  struct Case {
    const char* name;
    std::u16string text;
    std::size_t position;
    Direction direction;
  };
  const Case cases[] = {
      {"hebrew", u"שלום abc", 6, Direction::RightToLeft},
      {"latin first", u"abc שלום", 6, Direction::LeftToRight},
      {"digits and blanks first", u"12 ( שלום abc", 11, Direction::RightToLeft},
      {"no strong character", u"12 34", 3, Direction::LeftToRight},
      {"the second paragraph's own", u"abc\nשלום abc", 9, Direction::RightToLeft},
      {"the first paragraph's own", u"abc\nשלום", 1, Direction::LeftToRight},
      {"at the break that ends it", u"שלום\nabc", 4, Direction::RightToLeft},
      {"an empty last paragraph", u"שלום\n", 5, Direction::LeftToRight},
  };
  for (const Case& c : cases) {
    TextBuffer text;
    text.insert(0, c.text);
    Letters letters;
    ParagraphDirections directions(text);
    EXPECT_EQ(directions.at(c.position, letters), c.direction) << c.name;
  }
}

TEST(ParagraphDirections, KeptAnswersFollowEveryEdit) {
  std::mt19937 random(15);
  const std::u16string pool = u"אבג abc 12\n\n";
  TextBuffer text;
  Letters letters;
  ParagraphDirections directions(text);
  for (int edit = 0; edit < 4000; ++edit) {
    const std::size_t position = random() % (text.size() + 1);
    const std::size_t removed =
        random() % 3 == 0 ? std::min<std::size_t>(random() % 4, text.size() - position) : 0;
    std::u16string inserted;
    for (std::size_t count = random() % 4; count > 0; --count)
      inserted += pool[random() % pool.size()];
    text.erase(position, removed);
    text.insert(position, inserted);
    directions.update(position, removed, inserted.size());
    for (int ask = 0; ask < 3; ++ask) {
      const std::size_t at = random() % (text.size() + 1);
      ASSERT_EQ(directions.at(at, letters), Fresh(text, at))
          << "edit " << edit << " at " << position << ", asked at " << at;
    }
  }
}

TEST(ParagraphDirections, TheLinesOfOneLongParagraphReadItOnce) {
  // A paragraph of a million units with its first strong character at its
  // end: asking at the start of each of its ten thousand lines in turn reads
  // each unit about once.
  std::u16string paragraph(1000000, u' ');
  paragraph.back() = u'א';
  TextBuffer text;
  text.insert(0, paragraph);
  Letters letters;
  ParagraphDirections directions(text);
  for (std::size_t line = 0; line < 10000; ++line)
    EXPECT_EQ(directions.at(line * 100, letters), Direction::RightToLeft);
  EXPECT_LT(letters.asked, 2 * paragraph.size());
  // An edit inside it after its strong character reads nothing again.
  const std::size_t before = letters.asked;
  text.insert(999999 + 1, u"abc");
  directions.update(1000000, 0, 3);
  EXPECT_EQ(directions.at(500000, letters), Direction::RightToLeft);
  EXPECT_EQ(letters.asked, before);
}

}  // namespace
