/*
 * Keeps edits as swaps on two stacks. An edit goes through prepare, then the caller's change to
 * the text, then record; undo and redo pass a step from one stack to the other through swapInto.
 * Joining is settled in prepare against the newest undo step, so the history must not change
 * before the matching record. held_ is the summed cost of both stacks, so a step's cost comes off
 * before the step changes and is added again after.
 */
#include "platform/text/undo_history.h"

#include <algorithm>
#include <utility>

namespace platform::text {

namespace {

std::size_t CostOf(const Replacement& step) {
  return step.absent.size() + UndoHistory::kStepCost;
}

// Room for one more step, grown as a vector grows, so that adding it cannot throw.
void MakeRoomForOne(std::vector<Replacement>& steps) {
  // Doubling matters: reserving just one more place could move every step on each edit.
  if (steps.size() == steps.capacity())
    steps.reserve(std::max<std::size_t>(16, steps.capacity() * 2));
}

bool HoldsBreak(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t unit) {
    return unit == u'\n' || unit == u'\r' || unit == 0x2028 || unit == 0x2029;
  });
}

}  // namespace

PendingStep UndoHistory::prepare(std::size_t position, std::u16string removed,
                                 std::u16string_view inserted, EditKind kind) {
  PendingStep step;
  step.position = position;
  step.removed = removed.size();
  step.kind = kind;
  step.endsRun = kind == EditKind::Typing && HoldsBreak(inserted);
  const bool removal = inserted.empty() && !removed.empty();
  if (run_ == kind && !undo_.empty()) {
    const Replacement& last = undo_.back();
    switch (kind) {
      case EditKind::Typing:
        // A step at 5 with 3 units present is joined by typing at 8; typing over a selection
        // removes something, so it starts a step.
        step.joins = removed.empty() && !step.endsRun && last.position + last.present == position;
        break;
      case EditKind::Backspace:
        // The run moves down the text: after a removal at 8, one unit removed at 7 joins, since 7
        // + 1 is 8.
        step.joins = removal && last.present == 0 && position + removed.size() == last.position;
        break;
      case EditKind::Delete:
        step.joins = removal && last.present == 0 && position == last.position;
        break;
      case EditKind::Other:
        break;
    }
  }
  if (!step.joins) {
    MakeRoomForOne(undo_);
    step.absent = std::move(removed);
  } else if (kind != EditKind::Typing) {
    const std::u16string& held = undo_.back().absent;
    // Built as a new string, so the held one stays whole if this throws. BackSpacing over "d" and
    // then "c" gives "cd".
    step.absent = kind == EditKind::Backspace ? removed + held : held + removed;
  }
  return step;
}

std::u16string_view UndoHistory::record(PendingStep step, std::size_t inserted) noexcept {
  for (const Replacement& undone : redo_) held_ -= CostOf(undone);
  redo_.clear();
  if (step.joins) {
    Replacement& last = undo_.back();
    held_ -= CostOf(last);
    if (step.kind != EditKind::Typing) {
      last.position = step.position;
      last.absent = std::move(step.absent);
    }
    last.present += inserted;
  } else {
    undo_.push_back({step.position, std::move(step.absent), inserted});
  }
  held_ += CostOf(undo_.back());
  run_ = step.endsRun ? EditKind::Other : step.kind;
  // Trimming moves the steps that stay, and a short string's units with them, so the view is taken
  // only afterwards.
  forgetOldest();
  // A BackSpace's units lead the step it joined; the others' end it.
  const std::u16string_view absent = undo_.back().absent;
  return step.kind == EditKind::Backspace ? absent.substr(0, step.removed)
                                          : absent.substr(absent.size() - step.removed);
}

void UndoHistory::clear() {
  undo_.clear();
  redo_.clear();
  held_ = 0;
  run_ = EditKind::Other;
}

void UndoHistory::forgetOldest() noexcept {
  if (held_ <= budget_) return;
  // Down to a little under the budget, so that the steps move once in many
  // edits rather than on each one.
  const std::size_t target = budget_ - budget_ / 16;
  // Only undo steps are dropped, though redo steps count in held_; the + 1 also ends the loop at
  // once on an empty stack.
  std::size_t forgotten = 0;
  while (held_ > target && forgotten + 1 < undo_.size()) held_ -= CostOf(undo_[forgotten++]);
  undo_.erase(undo_.begin(), undo_.begin() + static_cast<std::ptrdiff_t>(forgotten));
}

const Replacement& UndoHistory::swapInto(TextBuffer& text, std::vector<Replacement>& from,
                                         std::vector<Replacement>& to) {
  Replacement& step = from.back();
  // Everything the swap needs, first: a failure here changes nothing.
  std::u16string taken = text.slice(step.position, step.present);
  const std::size_t inserted = step.absent.size();
  // The erase comes first, so only the net growth is asked for: 10 units in place of 4 need 6.
  text.reserve(inserted > step.present ? inserted - step.present : 0);
  MakeRoomForOne(to);
  text.erase(step.position, step.present);
  text.insert(step.position, step.absent);
  held_ -= CostOf(step);
  const std::size_t position = step.position;
  from.pop_back();  // its memory goes before more is asked for
  to.push_back({position, std::move(taken), inserted});
  held_ += CostOf(to.back());
  run_ = EditKind::Other;
  forgetOldest();
  return to.back();
}

const Replacement& UndoHistory::undo(TextBuffer& text) {
  return swapInto(text, undo_, redo_);
}

const Replacement& UndoHistory::redo(TextBuffer& text) {
  return swapInto(text, redo_, undo_);
}

}  // namespace platform::text
