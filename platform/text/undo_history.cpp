#include "platform/text/undo_history.h"

#include <utility>

namespace platform::text {

void UndoHistory::record(std::size_t position, std::u16string removed, std::size_t inserted,
                         bool typed) {
  redo_.clear();
  const bool joins = typed && typing_ && removed.empty() && !undo_.empty() &&
                     undo_.back().position + undo_.back().present == position;
  if (joins) {
    undo_.back().present += inserted;
  } else {
    undo_.push_back({position, std::move(removed), inserted});
  }
  typing_ = typed;
}

void UndoHistory::clear() {
  undo_.clear();
  redo_.clear();
  typing_ = false;
}

const Replacement& UndoHistory::swapInto(TextBuffer& text, std::vector<Replacement>& from,
                                         std::vector<Replacement>& to) {
  Replacement step = std::move(from.back());
  from.pop_back();
  std::u16string taken = text.slice(step.position, step.present);
  text.erase(step.position, step.present);
  text.insert(step.position, step.absent);
  const std::size_t inserted = step.absent.size();
  std::u16string().swap(step.absent);  // its memory goes before the next step's grows
  to.push_back({step.position, std::move(taken), inserted});
  typing_ = false;
  return to.back();
}

const Replacement& UndoHistory::undo(TextBuffer& text) {
  return swapInto(text, undo_, redo_);
}

const Replacement& UndoHistory::redo(TextBuffer& text) {
  return swapInto(text, redo_, undo_);
}

}  // namespace platform::text
