// Editing commands and undo on the core alone: each command's text, cursor
// and selection after it; typed runs undone as one; a seeded random run of
// edits, undos and redos checked against a plain string and its history.
#include "platform/text/text_editing.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/text/line_breaks.h"

namespace {

using platform::text::TextEditing;

std::u16string Whole(const TextEditing& editing) {
  return editing.text().slice(0, editing.text().size());
}

struct CommandCase {
  const char* name;
  std::u16string text;
  std::size_t cursor;
  std::function<void(TextEditing&)> command;
  std::u16string after;
  std::size_t cursorAfter;
};

TEST(TextEditingTest, CommandsChangeTheTextAndMoveTheCursor) {
  const std::u16string pair = u"\U0001F600";
  const std::vector<CommandCase> cases = {
      {"backspace takes a pair whole", u"a" + pair, 3, [](auto& e) { e.deleteBackward(); }, u"a",
       1},
      {"delete takes a pair whole", pair + u"b", 0, [](auto& e) { e.deleteForward(); }, u"b", 0},
      {"backspace at the start does nothing", u"ab", 0, [](auto& e) { e.deleteBackward(); }, u"ab",
       0},
      {"backspace takes a lone surrogate",
       {u'a', 0xD800},
       2,
       [](auto& e) { e.deleteBackward(); },
       u"a",
       1},
      {"word backward", u"uno dos  tres", 13, [](auto& e) { e.deleteWordBackward(); }, u"uno dos  ",
       9},
      {"word backward over blanks", u"uno dos  ", 9, [](auto& e) { e.deleteWordBackward(); },
       u"uno ", 4},
      {"word forward", u"uno dos", 0, [](auto& e) { e.deleteWordForward(); }, u"dos", 0},
      {"word forward stops at a break", u"uno\ndos", 3, [](auto& e) { e.deleteWordForward(); },
       u"unodos", 3},
      {"words with accents and eñe", u"año canción", 11, [](auto& e) { e.deleteWordBackward(); },
       u"año ", 4},
      {"typing replaces the selection", u"hola mundo", 0,
       [](auto& e) {
         e.select(5, 10);
         e.type(u"gente");
       },
       u"hola gente", 10},
      {"typed breaks become LFs", u"", 0, [](auto& e) { e.type(u"a\r\nb\rc"); }, u"a\nb\nc", 5},
      {"set puts the cursor at the start", u"xyz", 3, [](auto& e) { e.setAll(u"uno\r\ndos"); },
       u"uno\ndos", 0},
      {"cursor never stops inside a pair", u"a" + pair, 2, [](auto& e) { e.deleteBackward(); },
       pair, 0},
  };
  for (const CommandCase& c : cases) {
    TextEditing editing;
    editing.setAll(c.text);
    editing.setCursor(c.cursor, false);
    c.command(editing);
    EXPECT_EQ(Whole(editing), c.after) << c.name;
    EXPECT_EQ(editing.cursor(), c.cursorAfter) << c.name;
  }
}

TEST(TextEditingTest, WordMovesAndTheWordAroundAPosition) {
  TextEditing editing;
  editing.setAll(u"¿Qué tal?  año_2012\nfin");
  EXPECT_EQ(editing.nextWordStart(0), 1u);    // "¿" is punctuation
  EXPECT_EQ(editing.nextWordStart(1), 5u);    // "Qué" and its blank
  EXPECT_EQ(editing.nextWordStart(5), 8u);    // "tal"
  EXPECT_EQ(editing.nextWordStart(8), 11u);   // "?" and two blanks
  EXPECT_EQ(editing.nextWordStart(11), 19u);  // "año_2012"
  EXPECT_EQ(editing.nextWordStart(19), 20u);  // the break alone
  EXPECT_EQ(editing.previousWordStart(19), 11u);
  EXPECT_EQ(editing.previousWordStart(11), 8u);
  EXPECT_EQ(editing.previousWordStart(20), 19u);
  EXPECT_EQ(editing.wordAround(13), (std::pair<std::size_t, std::size_t>(11, 19)));
  EXPECT_EQ(editing.wordAround(23), (std::pair<std::size_t, std::size_t>(20, 23)));
}

TEST(TextEditingTest, TypedRunsUndoAsOneStepAndAMoveEndsTheRun) {
  TextEditing editing;
  for (char16_t unit : std::u16string(u"hola mundo")) editing.type(std::u16string(1, unit));
  editing.undo();
  EXPECT_EQ(Whole(editing), u"");
  editing.redo();
  EXPECT_EQ(Whole(editing), u"hola mundo");
  editing.setCursor(4, false);
  editing.type(u"!");
  editing.setCursor(editing.text().size(), false);
  editing.type(u"?");
  editing.undo();
  EXPECT_EQ(Whole(editing), u"hola! mundo");
  editing.undo();
  EXPECT_EQ(Whole(editing), u"hola mundo");
}

// Rounds of a big paste and emptying the text ("Limpiar"), at a scale of
// 1/32 of the real budget: what undo holds stays within the budget and the
// newest step, the latest emptying can always be undone, and the oldest
// steps are the ones forgotten.
TEST(TextEditingTest, UndoHoldsNoMoreThanItsBudgetAndTheNewestStep) {
  constexpr std::size_t kBudget = platform::text::UndoHistory::kUnitBudget / 32;
  const std::u16string pasted(kBudget * 3 / 4, u'x');
  TextEditing editing(kBudget);
  editing.type(u"primero");
  for (int round = 0; round < 8; ++round) {
    editing.paste(pasted);
    editing.setAll(u"");
    const platform::text::UndoHistory& history = editing.history();
    EXPECT_LE(history.unitsHeld(), kBudget + pasted.size() + 7) << "round " << round;
    ASSERT_EQ(editing.undo(), platform::text::EditOutcome::Done) << "round " << round;
    ASSERT_EQ(editing.text().size(), pasted.size() + (round == 0 ? 7 : 0)) << "round " << round;
    ASSERT_EQ(editing.redo(), platform::text::EditOutcome::Done) << "round " << round;
    EXPECT_LE(history.unitsHeld(), kBudget + pasted.size() + 7) << "round " << round;
  }
  // Of the 17 steps, the oldest were forgotten; the last round's two stay.
  EXPECT_LT(editing.history().undoSteps(), 17u);
  EXPECT_GE(editing.history().undoSteps(), 2u);
}

// Small steps count too: a long session of typed words keeps at most the
// budget's worth of steps, the newest of them.
TEST(TextEditingTest, ManySmallStepsAreBoundedToo) {
  constexpr std::size_t kBudget = 4096;
  TextEditing editing(kBudget);
  for (int word = 0; word < 2000; ++word) {
    editing.type(u"palabra");
    editing.setCursor(editing.text().size(), false);  // a move ends the typing run
  }
  EXPECT_LE(editing.history().unitsHeld(), kBudget);
  EXPECT_GT(editing.history().undoSteps(), 0u);
  std::size_t undone = 0;
  while (editing.undo() == platform::text::EditOutcome::Done) ++undone;
  EXPECT_EQ(Whole(editing).size(), (2000 - undone) * 7);
  EXPECT_LT(undone, 2000u);
}

TEST(TextEditingTest, ChangesTellWhatTheyRemovedAndInserted) {
  TextEditing editing;
  std::vector<std::u16string> seen;
  editing.onChange = [&](const platform::text::Change& change) {
    seen.push_back(std::u16string(change.removed) + u"|" +
                   editing.text().slice(change.position, change.inserted));
  };
  editing.setAll(u"uno dos");
  editing.select(4, 7);
  editing.paste(u"tres");
  editing.undo();
  editing.redo();
  editing.setAll(u"");
  editing.undo();
  const std::vector<std::u16string> expected = {u"|uno dos", u"dos|tres",  u"tres|dos",
                                                u"dos|tres", u"uno tres|", u"|uno tres"};
  EXPECT_EQ(seen, expected);
}

// Every edit is one step here (nothing is typed), so the model's history is a
// list of whole texts.
TEST(TextEditingTest, RandomEditsUndosAndRedosMatchAPlainStringAndItsHistory) {
  std::mt19937 random(2012);
  const char16_t pool[] = {u'a', u' ', u'\r', u'\n', 0xD83D, 0xDE00, 0xD800, 0x00A0, u'z'};
  TextEditing editing;
  std::u16string model;
  std::vector<std::u16string> undo;
  std::vector<std::u16string> redo;
  for (int step = 0; step < 2000; ++step) {
    const int action = static_cast<int>(random() % 12);
    if (action == 0 && !undo.empty()) {
      editing.undo();
      redo.push_back(model);
      model = undo.back();
      undo.pop_back();
    } else if (action == 1 && !redo.empty()) {
      editing.redo();
      undo.push_back(model);
      model = redo.back();
      redo.pop_back();
    } else {
      const std::size_t a = model.empty() ? 0 : random() % (model.size() + 1);
      const std::size_t b = model.empty() ? 0 : random() % (model.size() + 1);
      // The core snaps positions inside a pair to its start, as the model must.
      editing.select(a, b);
      const std::size_t start = editing.selectionStart();
      const std::size_t end = editing.selectionEnd();
      std::u16string piece(random() % 12, u' ');
      for (char16_t& unit : piece) unit = pool[random() % std::size(pool)];
      const bool removal = action >= 3 && action < 6;
      // Removing nothing, or pasting nothing, is no edit.
      const bool edits = action == 2 || (removal ? start < end : !piece.empty());
      if (edits) {
        undo.push_back(model);
        redo.clear();
      }
      if (action == 2) {
        editing.setAll(piece);
        model = platform::text::WithSingleBreaks(piece);
      } else if (removal) {
        editing.removeSelection();
        model.erase(start, end - start);
      } else if (edits) {
        editing.paste(piece);
        model.replace(start, end - start, platform::text::WithSingleBreaks(piece));
      } else {
        EXPECT_EQ(editing.paste(piece), platform::text::EditOutcome::Nothing) << "step " << step;
      }
    }
    ASSERT_EQ(Whole(editing), model) << "step " << step;
    ASSERT_EQ(editing.canUndo(), !undo.empty()) << "step " << step;
    ASSERT_EQ(editing.canRedo(), !redo.empty()) << "step " << step;
  }
}

}  // namespace
