// The text box's keys, one table for every backend: each row's keys, typed as
// a keyboard would type them, and what they leave: the text and the number
// of Change events, or where the cursor and the selection's other end are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver.h"
#include "form_fixture.h"
#include "platform/form.h"
#include "platform/text_box.h"

namespace {

using driver::Key;
using platform::ShiftMask;
constexpr ShiftMask kNone = ShiftMask::None;
constexpr ShiftMask kShift = ShiftMask::Shift;
constexpr ShiftMask kCtrl = ShiftMask::Ctrl;

// Fills the form with one text box and counts its Change events. The handler is set in the
// constructor's body, when both members already exist, and the count only grows, so a test has to
// compare it with an earlier reading.
class BoxForm : public platform::Form {
 public:
  BoxForm() {
    setClientSize(6000, 4000);
    // The box takes the whole client area. The rows for Up, Down and PageDown count on each line
    // of their short texts fitting on one screen line.
    txt.Move(0, 0, 6000, 4000);
    txt.setFont({u"Calibri", 14.25f, false});
    txt.onChange = [this] { ++changes; };
  }
  platform::TextBox txt{*this};
  int changes = 0;
};

class TextBoxKeysTest : public driver::ShownForm<BoxForm> {
 protected:
  platform::TextBox& txt = form.txt;
};

// One thing the user does with the keyboard: a key with its modifiers, or a
// text typed.
struct Step {
  Key key = Key::A;
  ShiftMask modifiers = kNone;
  // Empty for a key step; when it holds text, the key and the modifiers are ignored.
  std::u16string text;
};
Step Press(Key key, ShiftMask modifiers = kNone) {
  return {key, modifiers, {}};
}
// The text must not be empty: the test's loop would take such a step for a key and press a plain
// A.
Step Type(std::u16string text) {
  return {Key::A, kNone, std::move(text)};
}

struct EditCase {
  const char* name;
  std::u16string start;
  std::vector<Step> steps;
  std::u16string expected;
  // Counts events, not keys pressed. Typing "xy" raises two, its undo one and its redo one, so
  // that row expects 4; typing over a selection or typing a surrogate pair raises one.
  int changes;  // Change events after the start was set
};

TEST_F(TextBoxKeysTest, KeysEditAndMoveWithTheirModifiers) {
  // Each row begins with the cursor at the start of its text. In "uno dos", Ctrl+Right goes to 4,
  // before "dos", and BackSpace then removes the blank at 3, which leaves "unodos". The clipboard
  // is not reset between rows, so a row that pastes first cuts or copies what it needs.
  const EditCase cases[] = {
      {"End, then a character", u"uno dos", {Press(Key::End), Type(u"x")}, u"uno dosx", 1},
      {"Ctrl+Right to the next word, Back",
       u"uno dos",
       {Press(Key::Right, kCtrl), Press(Key::BackSpace)},
       u"unodos",
       1},
      {"Ctrl+Delete removes a word", u"uno dos", {Press(Key::Delete, kCtrl)}, u"dos", 1},
      {"Ctrl+Back removes a word",
       u"uno dos",
       {Press(Key::End, kCtrl), Press(Key::BackSpace, kCtrl)},
       u"uno ",
       1},
      {"Delete at the end and Back at the start do nothing",
       u"ab",
       {Press(Key::BackSpace), Press(Key::End, kCtrl), Press(Key::Delete)},
       u"ab",
       0},
      {"Shift+End selects, typing replaces",
       u"uno dos",
       {Press(Key::End, kShift), Type(u"x")},
       u"x",
       1},
      {"Shift+Left selects back from the end",
       u"uno",
       {Press(Key::End), Press(Key::Left, kShift), Type(u"x")},
       u"unx",
       1},
      {"Return types CR LF", u"ab", {Press(Key::Right), Press(Key::Return)}, u"a\r\nb", 1},
      {"Ctrl+Return too", u"ab", {Press(Key::Right), Press(Key::Return, kCtrl)}, u"a\r\nb", 1},
      {"Tab types a tab", u"ab", {Press(Key::Tab)}, u"\tab", 1},
      {"Down keeps the column",
       u"uno\r\ndos",
       {Press(Key::Right), Press(Key::Down), Type(u"x")},
       u"uno\r\ndxos",
       1},
      {"Up from the second line",
       u"uno\r\ndos",
       {Press(Key::End, kCtrl), Press(Key::Up), Type(u"x")},
       u"unox\r\ndos",
       1},
      {"Home goes to the line's start",
       u"uno\r\ndos",
       {Press(Key::End, kCtrl), Press(Key::Home), Type(u"x")},
       u"uno\r\nxdos",
       1},
      {"PageDown past the last line goes to the end",
       u"a\r\nb\r\nc",
       {Press(Key::PageDown), Type(u"x")},
       u"a\r\nb\r\ncx",
       1},
      {"Ctrl+A, then a character", u"uno\r\ndos", {Press(Key::A, kCtrl), Type(u"x")}, u"x", 1},
      {"Ctrl+Z undoes the typing, Ctrl+Y redoes it",
       u"ab",
       {Type(u"xy"), Press(Key::Z, kCtrl), Press(Key::Y, kCtrl)},
       u"xyab",
       4},
      {"Ctrl+Shift+Z redoes",
       u"ab",
       {Type(u"x"), Press(Key::Z, kCtrl), Press(Key::Z, kCtrl | kShift)},
       u"xab",
       3},
      {"Ctrl+X and Ctrl+V",
       u"uno dos",
       {Press(Key::Right, kCtrl | kShift), Press(Key::X, kCtrl), Press(Key::End),
        Press(Key::V, kCtrl)},
       u"dosuno ",
       2},
      {"Shift+Delete cuts, Shift+Insert pastes",
       u"uno",
       {Press(Key::End, kShift), Press(Key::Delete, kShift), Press(Key::Insert, kShift),
        Press(Key::Insert, kShift)},
       u"unouno",
       3},
      {"Ctrl+Insert copies",
       u"uno",
       {Press(Key::End, kShift), Press(Key::Insert, kCtrl), Press(Key::End),
        Press(Key::Insert, kShift)},
       u"unouno",
       1},
      {"a pair typed as one character", u"", {Type(u"\U0001F600")}, u"\U0001F600", 1},
      {"a first half alone, then a key: kept",
       u"ab",
       {Type(u"\xD83D"), Press(Key::Right), Type(u"x")},
       u"\xD83D"
       u"axb",
       2},
      {"a second half alone: kept", u"", {Type(u"\xDE00")}, u"\xDE00", 1},
      {"moves raise no change",
       u"uno\r\ndos",
       {Press(Key::Right), Press(Key::Down), Press(Key::End, kCtrl),
        Press(Key::Home, kCtrl | kShift)},
       u"uno\r\ndos",
       0},
  };
  for (const EditCase& c : cases) {
    txt.setText(c.start);
    // Read after setText, because setting the text raises Change too and would otherwise be
    // counted as the work of the row's keys.
    const int before = form.changes;
    for (const Step& step : c.steps) {
      // Text goes through TypeText and not as keys, so a row can type a character that has no key
      // of its own, even half of a surrogate pair.
      if (step.text.empty()) {
        driver::TypeKey(txt, step.key, step.modifiers);
      } else {
        driver::TypeText(txt, step.text);
      }
    }
    EXPECT_EQ(txt.Text(), c.expected) << c.name;
    // The difference, as the form and its count are shared by all the rows. A row whose keys only
    // move, or delete where there is nothing to delete, expects 0.
    EXPECT_EQ(form.changes - before, c.changes) << c.name;
  }
}

// Positions count the cursor keys' steps: the break of "uno dos tres\r\n" is
// one, so "cuatro" starts at 13.
struct MoveCase {
  const char* name;
  std::size_t cursor;  // steps right from the start
  Key key;
  ShiftMask modifiers;
  std::size_t cursorAfter;
  // The selection's fixed end; equal to cursorAfter when nothing is selected.
  std::size_t anchorAfter;
};

TEST_F(TextBoxKeysTest, KeysMoveAndSelect) {
  // Set once for all the rows, which is enough because none of their keys edits the text. It has
  // 20 code units but its last position is 19, the CR LF being a single step.
  txt.setText(u"uno dos tres\r\ncuatro");
  // "cuatro" runs from 13 to 19. Down from column 2 therefore lands on 13 + 2 = 15, and Home from
  // 16 goes back to 13. With Shift the anchor stays where the key was pressed: Ctrl+Shift+Left
  // from 7 leaves the cursor at 4 and the anchor at 7.
  const MoveCase cases[] = {
      {"right", 0, Key::Right, kNone, 1, 1},
      {"shift right selects", 0, Key::Right, kShift, 1, 0},
      {"control right by a word", 0, Key::Right, kCtrl, 4, 4},
      {"control shift left selects a word", 7, Key::Left, kCtrl | kShift, 4, 7},
      {"end stops before the break", 2, Key::End, kNone, 12, 12},
      {"home", 16, Key::Home, kNone, 13, 13},
      {"down keeps the column", 2, Key::Down, kNone, 15, 15},
      {"up from the first line goes to the start", 5, Key::Up, kNone, 0, 0},
      {"control end", 0, Key::End, kCtrl, 19, 19},
      {"shift page down selects to the end", 3, Key::PageDown, kShift, 19, 3},
  };
  for (const MoveCase& c : cases) {
    // Without Shift this also drops the selection the previous row may have left, so the steps to
    // the right are counted from 0 with nothing selected.
    driver::TypeKey(txt, Key::Home, kCtrl);
    // Goes there with the keys themselves, so c.cursor is in the same steps as the expected
    // positions: 16 presses cross the break as one and stop after "cua".
    for (std::size_t i = 0; i < c.cursor; ++i) driver::TypeKey(txt, Key::Right);
    driver::TypeKey(txt, c.key, c.modifiers);
    const driver::Selection after = driver::SelectionOf(txt);
    EXPECT_EQ(after.cursor, c.cursorAfter) << c.name;
    EXPECT_EQ(after.anchor, c.anchorAfter) << c.name;
  }
}

}  // namespace
