// Undo and redo of edits to a TextBuffer. A step is one replacement: at a
// position, the units now in the text give way to the ones the step holds.
// Undoing and redoing are the same swap, so a step holds only what is not in
// the text at the time (an insertion's undo holds nothing but its length).
//
// Steps are taken as users know them from the desktop's text boxes: typed
// text that runs on from the step before joins it, until a line break, which
// is a step of its own; a run of BackSpaces is one step, and so is a run of
// Deletes; anything else is a step of its own, and every new step forgets
// what could be redone.
//
// What the steps hold is bounded (kUnitBudget): past it the oldest steps are
// forgotten, but never the newest, so the latest edit (emptying the whole
// text included) can always be undone.
//
// Every change is all or nothing: prepare() allocates whatever recording an
// edit needs and changes nothing, record() then cannot fail; undo and redo
// allocate before they touch the text. A failed allocation leaves the text
// and the history as they were.
//
// It knows the buffer only through the swap; cursors are its caller's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/text_buffer.h"

namespace platform::text {

struct Replacement {
  std::size_t position = 0;
  std::u16string absent;    // what the swap puts in
  std::size_t present = 0;  // how many units it takes out
};

// How an edit came, which decides whether it joins the step before it.
enum class EditKind {
  Typing,     // typed text, joined by typing that runs on from it
  Backspace,  // one item before the cursor, joined by the next one before it
  Delete,     // one item after the cursor, joined by the next one after it
  Other,      // pastes, word and selection deletions, setting the text
};

// An edit as it will be recorded, its memory already had.
struct PendingStep {
  std::size_t position = 0;
  std::u16string absent;  // the step's units once recorded (joined ones included)
  std::size_t removed = 0;
  EditKind kind = EditKind::Other;
  bool joins = false;
  bool endsRun = false;  // typed text with a break: the next typing starts anew
};

class UndoHistory {
 public:
  // Units (code units, plus kStepCost for each step) the steps of undo and
  // redo hold together before the oldest are forgotten: 32 Mi units, 64 MiB
  // of text. The newest step is kept whatever it holds.
  static constexpr std::size_t kUnitBudget = std::size_t{1} << 25;
  // What a step costs beside its units, so that many small steps count too.
  static constexpr std::size_t kStepCost = 32;

  explicit UndoHistory(std::size_t unitBudget = kUnitBudget) : budget_(unitBudget) {}

  // How an edit that removes `removed` at `position`, inserting `inserted`
  // (which holds a break or not), would be recorded. Throws what allocation
  // throws, and changes nothing either way.
  PendingStep prepare(std::size_t position, std::u16string removed, std::u16string_view inserted,
                      EditKind kind);
  // Records an edit made as prepared, of `inserted` stored units. Returns the
  // units that edit removed, as the history now holds them.
  std::u16string_view record(PendingStep step, std::size_t inserted) noexcept;
  // Typing after this starts a new step, and so does a BackSpace or Delete.
  void closeRun() { run_ = EditKind::Other; }
  void clear();

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  std::size_t undoSteps() const { return undo_.size(); }
  // The units the steps hold, each step's cost included.
  std::size_t unitsHeld() const { return held_; }
  // Swap the latest step into `text` and return it as it then lies on the
  // other stack: `absent` is what the swap took out, `present` how many units
  // it put in. Throws what allocation throws, with nothing changed.
  const Replacement& undo(TextBuffer& text);
  const Replacement& redo(TextBuffer& text);

 private:
  const Replacement& swapInto(TextBuffer& text, std::vector<Replacement>& from,
                              std::vector<Replacement>& to);
  void forgetOldest() noexcept;

  std::vector<Replacement> undo_;
  std::vector<Replacement> redo_;
  std::size_t budget_;
  std::size_t held_ = 0;
  EditKind run_ = EditKind::Other;
};

}  // namespace platform::text
