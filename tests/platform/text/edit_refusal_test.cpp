// Edits that cannot have their memory: every allocation an edit makes is
// made to fail in turn (failing_allocation.h), and each time the edit must
// be refused whole, with the text, cursor, selection, undo, redo and layout
// as they were and no Change, or made whole; either way every undo and redo
// after it must give what it gives when nothing failed.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "failing_allocation.h"
#include "platform/text/advances.h"
#include "platform/text/text_editing.h"
#include "platform/text/text_layout.h"

namespace {

using platform::text::Advances;
using platform::text::EditOutcome;
using platform::text::TextEditing;
using platform::text::TextLayout;

double Width(std::u16string_view units) {
  return units.size() == 2 ? 2.0 : 1.0;
}

// An editing core and a layout that follows it, as a view has them.
struct Box {
  Box() {
    layout.setWidth(7);
    editing.onChange = [this](const platform::text::Change& change) {
      ++changes;
      layout.update(change.position, change.removed.size(), change.inserted);
    };
  }
  std::u16string text() const { return editing.text().slice(0, editing.text().size()); }
  std::vector<std::size_t> lineStarts() {
    layout.layOutSome(SIZE_MAX);
    std::vector<std::size_t> starts;
    for (std::size_t line = 0; line < layout.lineCount(); ++line)
      starts.push_back(layout.lineStart(line));
    return starts;
  }

  Advances advances{Width};
  TextEditing editing;
  TextLayout layout{editing.text(), advances};
  int changes = 0;
};

// What can be seen of a box: its text, cursor and selection, its lines, and
// every text undo and then redo go through from there (which they leave as
// they found it).
struct Seen {
  std::u16string text;
  std::size_t cursor;
  std::size_t anchor;
  std::vector<std::size_t> lineStarts;
  std::vector<std::u16string> undoneAndRedone;
  friend bool operator==(const Seen&, const Seen&) = default;
};

Seen Look(Box& box) {
  Seen seen{box.text(), box.editing.cursor(), box.editing.anchor(), box.lineStarts(), {}};
  int undone = 0;
  while (box.editing.undo() == EditOutcome::Done) {
    seen.undoneAndRedone.push_back(box.text());
    ++undone;
  }
  for (int step = 0; step < undone; ++step) {
    box.editing.redo();
    seen.undoneAndRedone.push_back(box.text());
  }
  int redone = 0;
  while (box.editing.redo() == EditOutcome::Done) {
    seen.undoneAndRedone.push_back(box.text());
    ++redone;
  }
  for (int step = 0; step < redone; ++step) box.editing.undo();
  box.editing.select(seen.anchor, seen.cursor);
  return seen;
}

struct RefusalCase {
  const char* name;
  std::function<void(TextEditing&)> setUp;
  std::function<EditOutcome(TextEditing&)> edit;
};

// A history to undo through: typed text, a paste over a selection, a step
// undone (so redo has one), and a selection. Units are removed in runs longer
// than a string holds without memory of its own.
void History(TextEditing& editing) {
  for (char16_t unit : std::u16string(u"uno dos tres larguísimamente"))
    editing.type(std::u16string(1, unit));
  editing.select(4, 7);
  editing.paste(u"cuatro cinco\r\nseis");
  editing.setAll(u"otra vez uno dos tres cuatro");
  editing.undo();
  editing.select(3, 20);
}

void Repeat(int times, const std::function<void()>& step) {
  for (int time = 0; time < times; ++time) step();
}

TEST(EditRefusalTest, AnEditWithoutItsMemoryIsRefusedWholeOrMadeWhole) {
  // Made before any allocation fails: only the edit's own ones do.
  const std::u16string big(5000, u'x');
  const std::u16string lines = big + u"\n" + big;
  const std::u16string letter = u"y";
  const std::vector<RefusalCase> cases = {
      {"paste over the selection", History, [&](auto& e) { return e.paste(lines); }},
      {"typing over the selection", History, [&](auto& e) { return e.type(letter); }},
      {"typing that joins a run",
       [](auto& e) {
         History(e);
         e.setCursor(2, false);
         e.type(u"a");
       },
       [](auto& e) { return e.type(u"b"); }},
      {"a BackSpace that joins a run",
       [](auto& e) {
         History(e);
         e.setCursor(e.text().size(), false);
         Repeat(8, [&] { e.deleteBackward(); });
       },
       [](auto& e) { return e.deleteBackward(); }},
      {"a Delete that joins a run",
       [](auto& e) {
         History(e);
         e.setCursor(0, false);
         Repeat(8, [&] { e.deleteForward(); });
       },
       [](auto& e) { return e.deleteForward(); }},
      {"removing the selection", History, [](auto& e) { return e.removeSelection(); }},
      {"a word backward",
       [](auto& e) {
         History(e);
         e.setCursor(e.text().size(), false);
       },
       [](auto& e) { return e.deleteWordBackward(); }},
      {"setting the whole text", History, [&](auto& e) { return e.setAll(big); }},
      {"undo", History, [](auto& e) { return e.undo(); }},
      {"redo", History, [](auto& e) { return e.redo(); }},
  };
  for (const RefusalCase& c : cases) {
    Box expected;
    c.setUp(expected.editing);
    ASSERT_EQ(c.edit(expected.editing), EditOutcome::Done) << c.name;
    const Seen after = Look(expected);
    int refusals = 0;
    Box unedited;
    c.setUp(unedited.editing);
    const Seen before = Look(unedited);
    for (long failing = 0;; ++failing) {
      // Looking ends a typing run, so the box looked at is another one.
      Box box;
      c.setUp(box.editing);
      const int changes = box.changes;
      EditOutcome outcome;
      bool failed = false;
      {
        const driver::FailingAllocation failure(failing);
        outcome = c.edit(box.editing);
        failed = failure.happened();
      }
      if (outcome == EditOutcome::Refused) {
        ++refusals;
        ASSERT_EQ(box.changes, changes) << c.name << ", allocation " << failing;
        ASSERT_EQ(Look(box), before) << c.name << ", allocation " << failing;
      } else {
        ASSERT_EQ(outcome, EditOutcome::Done) << c.name << ", allocation " << failing;
        ASSERT_EQ(Look(box), after) << c.name << ", allocation " << failing;
      }
      if (!failed) break;  // the edit made every allocation it makes
    }
    // Only typing that joins its run may need no memory of its own.
    if (c.name != std::string_view("typing that joins a run")) {
      EXPECT_GT(refusals, 0) << c.name << ": it allocates, so some failure must refuse it";
    }
  }
}

// A store asked for more than any memory holds refuses before it allocates.
TEST(EditRefusalTest, ASizePastAnyMemoryIsRefusedAsTheTextWas) {
  platform::text::TextBuffer buffer;
  buffer.assignNormalising(u"hola");
  EXPECT_THROW(buffer.reserve(SIZE_MAX / 2), std::length_error);
  EXPECT_EQ(buffer.slice(0, buffer.size()), u"hola");
}

}  // namespace
