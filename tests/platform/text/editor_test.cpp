// The editor with no window: a fake surface of ten pixels a unit and lines
// twenty pixels high, five of them in view. The key table, the mouse's
// gestures, the menu's entries, the scroll position's clamp after a change,
// the caret's place, and dragging text in and out, as both backends get them.
#include "platform/text/editor.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::text::Command;
using platform::text::DropEffect;
using platform::text::Editor;
using platform::text::EditorKey;
using platform::text::MenuItem;
using platform::text::Modifiers;
using platform::text::Press;

using Range = std::pair<std::size_t, std::size_t>;

// Dividing an x by kUnit gives a place along a row and a y by kLine gives the row, so (12, 30) is
// just past the first unit of row 1. The tests below are written in such pixel pairs and check
// them against positions in the text.
constexpr double kUnit = 10;
constexpr double kLine = 20;

// One object plays both roles the editor asks for and is handed to it twice. It records the calls
// the tests look at, answers the clipboard calls from plain fields, and leaves the remaining calls
// empty.
class FakeSurface : public platform::text::EditorSurface, public platform::text::EditorClipboard {
 public:
  void paintLine(const platform::text::ScreenLine& line,
                 const platform::text::LinePaint&) override {
    // Indexes pile up across paints, so a test that wants a single paint has to clear the vector
    // first.
    painted.push_back(line.index);
  }
  void invalidate() override {}
  void placeCaret(const platform::text::Rect& rect, bool shown) override {
    caret = rect;
    caretShown = shown;
  }
  void setScrollBars(const platform::text::ScrollBars& set) override { bars = set; }
  std::optional<std::u16string> clipboardText() override { return clipboard; }
  bool clipboardHasText() override { return clipboard.has_value(); }
  void setClipboardText(std::u16string_view text) override { clipboard = std::u16string(text); }
  void claimSelection() override { ++claims; }
  std::optional<std::u16string> selectionText() override { return primary; }
  // Stands in for a whole drag: the call returns when the drag is over. If `dropInside` is set it
  // runs first, so the editor's drop() is entered while its move() is still on the stack, as when
  // the text is let go over the box it came from.
  DropEffect dragText(std::u16string_view text) override {
    dragged = std::u16string(text);
    if (dropInside) dropInside();
    return dragEffect;
  }
  void setIdleLayout(bool) override {}
  void setAutoScroll(bool) override {}
  void beep() override { ++beeps; }

  std::vector<std::size_t> painted;
  platform::text::Rect caret;
  bool caretShown = false;
  platform::text::ScrollBars bars{};
  std::optional<std::u16string> clipboard;
  // Empty means that the desktop has no selection to offer, which is not the same as an empty
  // text.
  std::optional<std::u16string> primary;
  std::u16string dragged;
  // Stays set until a test changes it, so later drags in the same test end with the same effect.
  DropEffect dragEffect = DropEffect::None;
  // Left empty, it tests false and the drag ends outside the box; set, it is the drop that happens
  // within it.
  std::function<void()> dropInside;
  int claims = 0;
  int beeps = 0;
};

// A box 200 pixels wide (19 units a line when wrapping) and five lines high.
class EditorTest : public testing::Test {
 protected:
  EditorTest() {
    platform::text::EditorFont font;
    // Width is strictly proportional to length, so expected positions can be worked out by hand.
    font.measure = [](std::u16string_view units) { return kUnit * units.size(); };
    font.lineHeight = kLine;
    font.tabStop = 80;
    editor.setFont(font);
    // Exactly five whole lines, so the furthest the text can scroll is its line count less five.
    editor.setViewSize(200, 5 * kLine);
  }
  std::u16string text() const {
    const auto& store = editor.editing().text();
    return store.slice(0, store.size());
  }
  // Leaves the button down, so that move() can follow as a drag; the test must then call release()
  // itself unless a drag of text has taken over. The time comes from `now`, not from a clock.
  void pressAt(double x, double y, int clicks = 1, bool shift = false) {
    editor.press(x, y, Press{.clicks = clicks, .shift = shift, .time = now});
  }
  void click(double x, double y, int clicks = 1, bool shift = false) {
    pressAt(x, y, clicks, shift);
    editor.release(x, y);
  }
  // Anchor first, then cursor, not sorted: a selection made backwards has the larger number first,
  // as in (7, 0).
  std::pair<std::size_t, std::size_t> selection() const {
    return {editor.editing().anchor(), editor.editing().cursor()};
  }

  // Must stay declared before `editor`, which is constructed with references to it: members are
  // built in the order they are declared.
  FakeSurface surface;
  Editor editor{surface, surface};
  // Advanced by hand, so that what counts as a quick further click doesn't depend on how fast the
  // test runs.
  std::int64_t now = 1000;
};

// Lines "linea a", "linea b" and so on, the letter starting again after z. Breaks go between lines
// and not after the last, so `count` is also the number of lines laid out: seven units fit in a
// row. Line n starts at 8 * n.
std::u16string Lines(int count) {
  std::u16string text;
  for (int line = 0; line < count; ++line)
    text += (line ? u"\nlinea " : u"linea ") + std::u16string(1, u'a' + line % 26);
  return text;
}

// A starting text and selection, the keys pressed in order, and the state after the last of them;
// what the keys in between leave is not checked.
struct KeyCase {
  const char* name;
  std::u16string start;
  std::size_t anchor;
  std::size_t cursor;
  std::vector<std::pair<EditorKey, Modifiers>> keys;
  std::u16string after;
  std::size_t anchorAfter;
  std::size_t cursorAfter;
};

TEST_F(EditorTest, KeysDoWhatTheTableSays) {
  const Modifiers none = Modifiers::None;
  const Modifiers shift = Modifiers::Shift;
  const Modifiers ctrl = Modifiers::Control;
  const Modifiers ctrlShift = Modifiers::Control | Modifiers::Shift;
  using enum EditorKey;
  // Positions count from the start of the text, a break being one unit. In the case of the short
  // line, the rows start at 0, 7 and 10: the cursor leaves column 5, passes through a row of two
  // units, and must come to 10 + 5 = 15, not 10 + 2.
  const std::vector<KeyCase> cases = {
      {"left collapses a selection to its start",
       u"uno dos",
       1,
       6,
       {{Left, none}},
       u"uno dos",
       1,
       1},
      {"right collapses a selection to its end",
       u"uno dos",
       6,
       1,
       {{Right, none}},
       u"uno dos",
       6,
       6},
      {"shift left extends from the cursor", u"uno dos", 1, 6, {{Left, shift}}, u"uno dos", 1, 5},
      {"control left goes by words", u"uno dos", 7, 7, {{Left, ctrl}}, u"uno dos", 4, 4},
      {"control shift right selects a word",
       u"uno dos",
       0,
       0,
       {{Right, ctrlShift}},
       u"uno dos",
       0,
       4},
      {"home and end of the line",
       u"uno\ndos",
       5,
       5,
       {{Home, none}, {End, shift}},
       u"uno\ndos",
       4,
       7},
      {"control end to the text's end", u"uno\ndos", 0, 0, {{End, ctrl}}, u"uno\ndos", 7, 7},
      {"down keeps its column past a short line",
       u"abcdef\nab\nabcdef",
       5,
       5,
       {{Down, none}, {Down, none}},
       u"abcdef\nab\nabcdef",
       15,
       15},
      {"return types a break", u"ab", 1, 1, {{Return, none}}, u"a\nb", 2, 2},
      {"shift return types a break", u"ab", 1, 1, {{Return, shift}}, u"a\nb", 2, 2},
      {"control return types a break", u"ab", 1, 1, {{Return, ctrl}}, u"a\nb", 2, 2},
      {"tab types a tab", u"ab", 1, 1, {{Tab, none}}, u"a\tb", 2, 2},
      {"shift tab types a tab", u"ab", 1, 1, {{Tab, shift}}, u"a\tb", 2, 2},
      {"insert alone does nothing", u"ab", 1, 1, {{Insert, none}}, u"ab", 1, 1},
      {"backspace with a selection removes it",
       u"uno dos",
       0,
       4,
       {{Backspace, none}},
       u"dos",
       0,
       0},
      {"control backspace removes a word", u"uno dos", 7, 7, {{Backspace, ctrl}}, u"uno ", 4, 4},
      {"control delete removes a word", u"uno dos", 0, 0, {{Delete, ctrl}}, u"dos", 0, 0},
      {"shift delete cuts, shift insert pastes",
       u"uno dos",
       0,
       4,
       {{Delete, shift}, {End, none}, {Insert, shift}},
       u"dosuno ",
       7,
       7},
      {"control insert copies, control v pastes",
       u"uno",
       0,
       3,
       {{Insert, ctrl}, {V, ctrl}, {V, ctrl}},
       u"unouno",
       6,
       6},
      {"control a selects all", u"uno dos", 2, 2, {{A, ctrl}}, u"uno dos", 0, 7},
      {"control z undoes, control shift z redoes",
       u"uno",
       3,
       3,
       {{Backspace, none}, {Z, ctrl}, {Z, ctrlShift}},
       u"un",
       2,
       2},
      {"control y redoes", u"uno", 3, 3, {{Backspace, none}, {Z, ctrl}, {Y, ctrl}}, u"un", 2, 2},
  };
  for (const KeyCase& c : cases) {
    // The same editor and clipboard serve all the cases, so a case that pastes first cuts or
    // copies its own text rather than rely on what an earlier one left.
    editor.setAll(c.start);
    editor.select(c.anchor, c.cursor);
    // The result says whether the box took the key, not whether anything changed: Insert alone
    // must return true and leave the text as it was.
    for (const auto& [key, modifiers] : c.keys) EXPECT_TRUE(editor.key(key, modifiers)) << c.name;
    EXPECT_EQ(text(), c.after) << c.name;
    EXPECT_EQ(selection(), Range(c.anchorAfter, c.cursorAfter)) << c.name;
  }
}

TEST_F(EditorTest, KeysTheBoxDoesNotTakeAreLeftToTheWindow) {
  editor.setAll(u"ab");
  EXPECT_FALSE(editor.key(EditorKey::Tab, Modifiers::Control));  // moves the focus
  EXPECT_FALSE(editor.key(EditorKey::A, Modifiers::None));       // types, as a character
  EXPECT_FALSE(editor.key(EditorKey::V, Modifiers::Control | Modifiers::Alt));  // AltGr
  // With several lines allowed, the table above has the box take both Return and Tab; a
  // single-line box must refuse them.
  editor.setMultiLine(false);
  EXPECT_FALSE(editor.key(EditorKey::Return, Modifiers::None));
  EXPECT_FALSE(editor.key(EditorKey::Tab, Modifiers::None));
  // Refusing a key must also mean not acting on it, or the window would handle it a second time.
  EXPECT_EQ(text(), u"ab");
}

TEST_F(EditorTest, EveryKeyWithItsModifiersHasOneBinding) {
  // insert() reports false for a pair already there. The modifiers are part of the pair, so one
  // key may have several bindings as long as their modifiers differ.
  std::set<std::pair<EditorKey, unsigned>> seen;
  for (const auto& binding : platform::text::DefaultKeyBindings())
    EXPECT_TRUE(seen.insert({binding.key, unsigned(binding.modifiers)}).second)
        << "key " << int(binding.key) << " with modifiers " << unsigned(binding.modifiers);
}

TEST_F(EditorTest, TypedTextLeavesControlCodesOut) {
  // The literal is split because a hex escape takes in as many hex digits as follow it: written
  // together, \x7F and the b would be read as one number.
  editor.typeText(
      u"a\x01\x7F"
      u"b\x1B");
  EXPECT_EQ(text(), u"ab");
}

TEST_F(EditorTest, ClicksSelectByTheirUnitAndDragsExtendByIt) {
  // Line 0: "uno dos tres\n", line 1: "cuatro cinco" (each fits in 19 units).
  editor.setAll(u"uno dos tres\ncuatro cinco");
  click(45, 10);  // between "dos"'s o and s
  // x 45 is four and a half units along and comes to position 5.
  EXPECT_EQ(selection(), Range(5, 5));
  pressAt(45, 10, 2);
  EXPECT_EQ(selection(), Range(4, 7));
  // Dragged on: whole words, forwards from the start and backwards from the end.
  editor.move(95, 10);
  // x 95 falls inside "tres", which runs from 8 to 12, so the end goes to 12 while the start of
  // "dos" stays as the anchor.
  EXPECT_EQ(selection(), Range(4, 12));
  editor.move(5, 10);
  // Going back past the word first pressed, the anchor changes to that word's end, 7, so that
  // "dos" stays selected whichever way the drag goes.
  EXPECT_EQ(selection(), Range(7, 0));
  editor.release(5, 10);

  now += 100;
  click(45, 10, 2);
  now += 100;
  // The press itself says one click; it is the editor that makes it a third, from its time and
  // place after the double click.
  pressAt(45, 10);  // the third click, soon and near: the line with its break
  EXPECT_EQ(selection(), Range(0, 13));
  editor.move(5, 30);
  // The drag now goes by lines: touching the second takes it whole, 13 + 12 = 25.
  EXPECT_EQ(selection(), Range(0, 25));
  editor.release(5, 30);

  now += 100;
  click(45, 10, 2);
  now += 1000;  // too late to be a third
  click(45, 10);
  EXPECT_EQ(selection(), Range(5, 5));

  click(12, 30, 1, true);  // Shift extends from the anchor
  // Row 1 starts at 13 and x 12 is nearest its first unit's end, hence 14; the anchor stays at 5
  // from the click before.
  EXPECT_EQ(selection(), Range(5, 14));
}

TEST_F(EditorTest, APressOnTheSelectionDragsItsTextOrPutsTheCursor) {
  editor.setAll(u"uno dos tres");
  editor.select(4, 7);
  // A press on selected text can't move the cursor yet, since it may begin a drag. Released
  // without one, it becomes a plain click, at position 5.
  pressAt(52, 10);
  editor.release(52, 10);
  EXPECT_EQ(selection(), Range(5, 5));

  // Moved to another program.
  editor.select(4, 7);
  surface.dragEffect = DropEffect::Move;
  pressAt(55, 10);
  editor.move(56, 10);  // within the slop: no drag yet
  EXPECT_EQ(surface.dragged, u"");
  editor.move(75, 30);
  EXPECT_EQ(surface.dragged, u"dos");
  // `dropInside` is still empty, so the text went elsewhere, and the Move that dragText() returned
  // has the editor take out its own copy; both blanks around it stay.
  EXPECT_EQ(text(), u"uno  tres");

  // Moved within the box, to after "tres": the drop moves it once.
  editor.setAll(u"uno dos tres");
  editor.select(4, 7);
  // x 125 is past the end, at 12. With the three units of "dos" gone from before it, that is 9, so
  // the text lands at 9 to 12. The drag still returns Move, and the editor must not remove the
  // text again on account of it.
  surface.dropInside = [&] { editor.drop(125, 10, u"dos", true); };
  pressAt(55, 10);
  editor.move(75, 30);
  EXPECT_EQ(text(), u"uno  tresdos");
  EXPECT_EQ(selection(), Range(9, 12));

  // Dropped onto itself: nothing moves.
  surface.dropInside = [&] { editor.drop(105, 10, u"dos", true); };
  // The press needs the selection the last drop left, 9 to 12, which spans x 90 to 120: that makes
  // it the start of a drag, and the drop at 105 falls within the text being dragged.
  pressAt(105, 10);
  editor.move(75, 30);
  EXPECT_EQ(text(), u"uno  tresdos");

  // Dropped from elsewhere: inserted where the pointer is, and selected.
  editor.drop(0, 10, u"¡", false);
  EXPECT_EQ(text(), u"¡uno  tresdos");
  EXPECT_EQ(selection(), Range(0, 1));
}

// `selected` counts in the text before the move and `selectionAfter` in the text after it, where
// the moved text is expected to be selected.
struct MoveCase {
  const char* name;
  std::u16string text;
  Range selected;
  double dropX;  // on the first line
  double dropY;
  std::u16string after;
  Range selectionAfter;
};

TEST_F(EditorTest, TextMovedWithinTheBoxIsOneUndoStep) {
  const MoveCase cases[] = {
      {"forward, past the next word", u"uno dos tres", {4, 7}, 125, 10, u"uno  tresdos", {9, 12}},
      {"back, to the start", u"uno dos tres", {8, 12}, 0, 10, u"tresuno dos ", {0, 4}},
      {"across a break", u"uno\ndos tres", {0, 3}, 30, 30, u"\ndosuno tres", {4, 7}},
      {"a break with it", u"uno\ndos", {2, 5}, 65, 30, u"unoso\nd", {4, 7}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    editor.setAll(c.text);
    editor.select(c.selected.first, c.selected.second);
    // Compared as a difference, so that whatever setAll() does to the history doesn't matter.
    const std::size_t stepsBefore = editor.editing().history().undoSteps();
    surface.dragEffect = DropEffect::Move;
    // Runs from within move() below, through dragText(), so `c` and the editor are still alive
    // when it is called.
    surface.dropInside = [&] {
      editor.drop(c.dropX, c.dropY,
                  c.text.substr(c.selected.first, c.selected.second - c.selected.first), true);
    };
    const double pressX = kUnit * double(c.selected.first) + 5;
    // With no break in the text find() gives npos, the largest value there is, so the comparison
    // is false and the press is on the first row.
    const double pressY = c.selected.first > c.text.find(u'\n') ? 30 : 10;
    pressAt(pressX, pressY);
    // Twenty pixels each way is enough to begin the drag. Where the text lands is decided by the
    // case's drop point, not by this one.
    editor.move(pressX + 20, pressY + 20);
    EXPECT_EQ(text(), c.after);
    EXPECT_EQ(selection(), c.selectionAfter);
    // A move is a removal and an insertion; recorded apart they would add two steps, and one Undo
    // would leave the text half moved.
    EXPECT_EQ(editor.editing().history().undoSteps(), stepsBefore + 1);
    editor.perform(Command::Undo);
    EXPECT_EQ(text(), c.text) << "one Ctrl+Z takes the whole move back";
    editor.perform(Command::Redo);
    EXPECT_EQ(text(), c.after);
  }
}

TEST_F(EditorTest, AMiddleClickPastesTheDesktopSelectionWhereItIs) {
  editor.setAll(u"uno dos");
  editor.middleClick(35, 10);  // no desktop selection: nothing
  EXPECT_EQ(text(), u"uno dos");
  surface.primary = u"tres ";
  // x 40 is position 4, just before "dos"; the selection's own trailing blank keeps the words
  // apart.
  editor.middleClick(40, 10);
  EXPECT_EQ(text(), u"uno tres dos");
  // Taken just before select(), so that claims made by the steps above don't count.
  const int claims = surface.claims;
  editor.select(0, 3);
  EXPECT_GT(surface.claims, claims);  // a selection is offered to the desktop
}

TEST_F(EditorTest, TheMenuEnablesWhatCanBeDone) {
  // Reads the menu afresh at each call, since what is enabled depends on the text, selection,
  // history and clipboard of the moment. The vectors compared also fix the order of the entries.
  const auto enabled = [&] {
    std::vector<std::pair<MenuItem, bool>> entries;
    for (const auto& entry : editor.menu())
      if (entry.item != MenuItem::Separator) entries.emplace_back(entry.item, entry.enabled);
    return entries;
  };
  using enum MenuItem;
  // With no text there is nothing to select, so even SelectAll is off.
  EXPECT_EQ(enabled(), (std::vector<std::pair<MenuItem, bool>>{{Undo, false},
                                                               {Redo, false},
                                                               {Cut, false},
                                                               {Copy, false},
                                                               {Paste, false},
                                                               {Delete, false},
                                                               {SelectAll, false}}));
  editor.typeText(u"uno");
  editor.select(0, 2);
  surface.clipboard = u"x";
  EXPECT_EQ(enabled(), (std::vector<std::pair<MenuItem, bool>>{{Undo, true},
                                                               {Redo, false},
                                                               {Cut, true},
                                                               {Copy, true},
                                                               {Paste, true},
                                                               {Delete, true},
                                                               {SelectAll, true}}));
  editor.choose(Delete);
  EXPECT_EQ(text(), u"o");
  // Brings back the deletion alone: the typing before it is a step of its own, so "uno" returns
  // rather than an empty text.
  editor.choose(Undo);
  EXPECT_EQ(text(), u"uno");
}

TEST_F(EditorTest, AShorterTextLeavesNoLinesScrolledAway) {
  const std::vector<std::pair<const char*, std::function<void(Editor&)>>> edits = {
      {"all replaced by ten lines",
       [](Editor& e) {
         e.perform(Command::SelectAll);
         e.replace(e.editing().selectionStart(), e.editing().selectionEnd(), Lines(10));
       }},
      {"the last lines deleted",
       [](Editor& e) {
         e.select(e.layout().lineStart(8), e.editing().text().size());
         e.perform(Command::DeleteSelection);
       }},
      {"all deleted",
       [](Editor& e) {
         e.perform(Command::SelectAll);
         e.perform(Command::DeleteBack);
       }},
  };
  for (const auto& [name, edit] : edits) {
    editor.setAll(Lines(22));
    editor.perform(Command::TextEnd);
    // Twenty-two lines less the five in view. Were the view not at the end to begin with, the
    // edits would have nothing to correct and the checks below would prove little.
    ASSERT_EQ(editor.topLine(), 17u) << name;
    edit(editor);
    const std::size_t lines = editor.layout().lineCount();
    // The counts are unsigned: without the comparison, a text of fewer than five lines would give
    // a huge number instead of 0.
    EXPECT_EQ(editor.topLine(), lines > 5 ? lines - 5 : 0) << name;
    // The editor's own position being right is not enough; the surface must have been told of it
    // too, or the bar would show the old place.
    EXPECT_EQ(surface.bars.top, editor.topLine()) << name;
    EXPECT_EQ(surface.bars.lines, lines) << name;
  }
}

TEST_F(EditorTest, BlanksAtTheEndOfAFullLineKeepTheCaretInside) {
  editor.setAll(std::u16string(19, u'x'));
  editor.perform(Command::TextEnd);
  // The x's fill 190 of the 200 pixels, so five blanks more would put the caret at 240 if it
  // simply followed the text.
  editor.typeText(u"     ");
  EXPECT_EQ(editor.layout().lineCount(), 1u);  // the blanks hang past the edge
  EXPECT_LE(surface.caret.x + surface.caret.width, 200);
  EXPECT_TRUE(surface.caretShown);
}

TEST_F(EditorTest, PaintsOnlyTheLinesInView) {
  editor.setAll(Lines(1000));
  editor.scrollTo(500);
  // Drops whatever was painted before the scroll, so that front() is the first line of the paint
  // below.
  surface.painted.clear();
  editor.paint(0, 5 * kLine);
  EXPECT_EQ(surface.painted.front(), 500u);
  // Five lines from 500 end at 504; one more is allowed for a line touching the lower edge.
  EXPECT_LE(surface.painted.back(), 505u);
}

TEST_F(EditorTest, ClientsHearOfChangesAfterTheLayout) {
  struct Recorder : platform::text::EditorClient {
    explicit Recorder(Editor& editor) : editor(editor) {}
    void textChanged(const platform::text::Change&) override {
      // Asks the layout from inside the notification: were clients told before the text was laid
      // out again, this would record the old text's line count.
      lines.push_back(editor.layout().lineCount());
    }
    void selectionChanged() override { ++moves; }
    Editor& editor;
    std::vector<std::size_t> lines;
    int moves = 0;
  } recorder(editor);
  editor.addClient(recorder);
  editor.setAll(u"uno\ndos\ntres");
  editor.perform(Command::TextEnd);
  // The recorder is a local of this test and is gone before the fixture's editor, which must not
  // keep it as a client.
  editor.removeClient(recorder);
  editor.typeText(u"x");
  // A single entry: setAll() reports one change, not a removal and an insertion, and the letter
  // typed after removeClient() isn't heard.
  EXPECT_EQ(recorder.lines, std::vector<std::size_t>{3});
  EXPECT_EQ(recorder.moves, 2);
}

}  // namespace
