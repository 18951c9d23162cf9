// The cursor keys on the core alone, with one unit of width per code unit:
// where each key puts the cursor, moves by screen lines that keep their goal
// and stop at the text's ends, and positions on lines outside the text.
#include "platform/text/cursor_moves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::text::Advances;
using platform::text::CursorKey;
using platform::text::TextEditing;
using platform::text::TextLayout;

// Three screen lines at a width of 8: "uno dos " (0-8), "tres\n" (8-13) and
// "cuatro" (13-19).
struct Laid {
  // The layout is built over the still empty text and nothing passes it later edits, so the reset
  // has to follow setAll.
  explicit Laid(std::size_t cursor) {
    editing.setAll(u"uno dos tres\ncuatro");
    editing.setCursor(cursor, false);
    layout.setWidth(8);
    layout.reset();
  }
  TextEditing editing;
  // With this measure the x of a position is its distance from its line's start: position 10, on
  // the line starting at 8, has x 2.
  Advances advances{[](std::u16string_view) { return 1.0; }};
  TextLayout layout{editing.text(), advances};
};

// One key press and the step expected of it: either a position to go to or a signed number of
// lines, with byLines telling which. The other field is left 0 in the table and not compared.
struct StepCase {
  const char* name;
  CursorKey key;
  bool control;
  std::size_t cursor;
  bool byLines;
  std::size_t position;  // when not by lines
  std::ptrdiff_t lines;  // when by lines
};

// The page is 5 lines, the last argument of StepFor, so the page keys give -5 and 5, with or
// without Control. End from 9 stops at 12, in front of the break, and not at 13, where "cuatro"
// begins.
TEST(CursorMovesTest, EachKeyPutsTheCursor) {
  const std::vector<StepCase> cases = {
      {"left by a unit", CursorKey::Left, false, 6, false, 5, 0},
      {"control left to the word's start", CursorKey::Left, true, 6, false, 4, 0},
      {"right by a unit", CursorKey::Right, false, 6, false, 7, 0},
      {"control right to the next word", CursorKey::Right, true, 6, false, 8, 0},
      {"home to the screen line's start", CursorKey::Home, false, 10, false, 8, 0},
      {"control home to the text's start", CursorKey::Home, true, 10, false, 0, 0},
      {"end before the line's break", CursorKey::End, false, 9, false, 12, 0},
      {"control end to the text's end", CursorKey::End, true, 9, false, 19, 0},
      {"up one line", CursorKey::Up, false, 10, true, 0, -1},
      {"down one line", CursorKey::Down, false, 10, true, 0, 1},
      {"page up a page of lines", CursorKey::PageUp, false, 10, true, 0, -5},
      {"page down a page of lines", CursorKey::PageDown, true, 10, true, 0, 5},
  };
  for (const StepCase& c : cases) {
    Laid laid(c.cursor);
    const auto step = platform::text::StepFor(c.key, c.control, laid.editing, laid.layout, 5);
    EXPECT_EQ(step.byLines, c.byLines) << c.name;
    if (c.byLines) {
      EXPECT_EQ(step.lines, c.lines) << c.name;
    } else {
      EXPECT_EQ(step.position, c.position) << c.name;
    }
  }
}

// A move by lines from a cursor, with the goal x handed in and the one expected back, which the
// next move would be given.
struct LinesCase {
  const char* name;
  std::size_t cursor;
  std::ptrdiff_t lines;
  double goalX;  // negative: none yet
  std::size_t position;
  double goalAfter;
};

// Without a goal the cursor's own x becomes it: from 10, x 2, one line down is 13 + 2 = 15. Going
// past either end still returns goal 2. From 5 the goal is 5, but 8 + 5 = 13 belongs to the next
// line, so the cursor stops at 12 and the goal stays 5.
TEST(CursorMovesTest, MovesByLinesKeepTheirGoalAndStopAtTheEnds) {
  const std::vector<LinesCase> cases = {
      {"down at the cursor's x", 10, 1, -1, 15, 2},
      {"up at the cursor's x", 10, -1, -1, 2, 2},
      {"a goal set before wins over the cursor's x", 17, -1, 2, 10, 2},
      {"past the first line: the start", 10, -5, -1, 0, 2},
      {"past the last line: the end", 10, 5, -1, 19, 2},
      {"a goal past a short line's end stops at it", 5, 1, -1, 12, 5},
  };
  for (const LinesCase& c : cases) {
    Laid laid(c.cursor);
    const auto move = platform::text::MoveByLines(laid.editing, laid.layout, c.lines, c.goalX);
    EXPECT_EQ(move.position, c.position) << c.name;
    // Exact comparison of doubles works here because every width is a whole number.
    EXPECT_EQ(move.goalX, c.goalAfter) << c.name;
  }
}

TEST(CursorMovesTest, LinesOutsideTheTextGiveItsEnds) {
  Laid laid(0);
  EXPECT_EQ(platform::text::PositionOnLine(laid.editing, laid.layout, -1, 3), 0u);
  EXPECT_EQ(platform::text::PositionOnLine(laid.editing, laid.layout, 3, 3), 19u);
  EXPECT_EQ(platform::text::PositionOnLine(laid.editing, laid.layout, 2, 2.4), 15u);
}

}  // namespace
