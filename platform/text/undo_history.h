// Undo and redo of edits to a TextBuffer. A step is one replacement: at a
// position, the units now in the text give way to the ones the step holds.
// Undoing and redoing are the same swap, so a step holds only what is not in
// the text at the time (an insertion's undo holds nothing but its length).
// Typed text that runs on from the step before joins that step.
//
// It knows the buffer only through the swap; cursors are its caller's.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/text/text_buffer.h"

namespace platform::text {

struct Replacement {
  std::size_t position = 0;
  std::u16string absent;    // what the swap puts in
  std::size_t present = 0;  // how many units it takes out
};

class UndoHistory {
 public:
  // Records an edit just made: `removed` gave way to `inserted` units.
  void record(std::size_t position, std::u16string removed, std::size_t inserted, bool typed);
  // What the latest step holds out of the text.
  const std::u16string& latestAbsent() const { return undo_.back().absent; }
  // Typing after this starts a new step.
  void closeTyping() { typing_ = false; }
  void clear();

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  // Swap the latest step into `text` and return it as it then lies on the
  // other stack: `absent` is what the swap took out, `present` how many units
  // it put in.
  const Replacement& undo(TextBuffer& text);
  const Replacement& redo(TextBuffer& text);

 private:
  const Replacement& swapInto(TextBuffer& text, std::vector<Replacement>& from,
                              std::vector<Replacement>& to);

  std::vector<Replacement> undo_;
  std::vector<Replacement> redo_;
  bool typing_ = false;
};

}  // namespace platform::text
