/*
 * Turns a user's commands on a text into edits of the store, its undo history and the selection. A
 * command that alters the text works out a range and hands it to replace(), which gathers memory
 * first, then edits, places the cursor, records the step and tells onChange. Undo and redo go
 * through swap() instead, where the history itself rewrites the store. Word steps find a run of
 * one class of unit first and then fit its end to a cluster boundary.
 */
#include "platform/text/text_editing.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "platform/text/advances.h"
#include "platform/text/grapheme_clusters.h"
#include "platform/text/line_breaks.h"

namespace platform::text {

namespace {

enum class UnitClass { Blank, Word, Punctuation, Break };

// Works on single units, so both halves of a surrogate pair are Word and a run cannot end between
// them. A combining accent is Word too, even after a punctuation mark, which is why callers fit
// run ends to clusters afterwards.
UnitClass ClassOf(char16_t unit) {
  if (unit == kBreak) return UnitClass::Break;
  if (unit == u' ' || unit == u'\t' || unit == 0xA0 || unit == 0x1680 ||
      (unit >= 0x2000 && unit <= 0x200A) || unit == 0x202F || unit == 0x205F || unit == 0x3000)
    return UnitClass::Blank;
  if (unit < 0x80) {
    const bool word = (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') ||
                      (unit >= u'A' && unit <= u'Z') || unit == u'_';
    return word ? UnitClass::Word : UnitClass::Punctuation;
  }
  // Latin-1's signs (¡ ¿ « » ·) are punctuation; its letters and all beyond are words.
  const bool sign = unit >= 0xA1 && unit <= 0xBF && unit != 0xAA && unit != 0xB5 && unit != 0xBA;
  return sign ? UnitClass::Punctuation : UnitClass::Word;
}

}  // namespace

std::u16string TextEditing::selectedText() const {
  return text_.slice(selectionStart(), selectionEnd() - selectionStart());
}

std::size_t TextEditing::snapped(std::size_t position) const {
  return ClusterStart(text_, position);
}

// A position already on a boundary stays put; one inside a cluster moves forward, so the result is
// never before `position`.
std::size_t TextEditing::snappedAfter(std::size_t position) const {
  return IsClusterBoundary(text_, position) ? position : NextClusterBoundary(text_, position);
}

// Closing the run makes typing after a cursor move a new undo step, even when the cursor lands
// where it was.
void TextEditing::setCursor(std::size_t position, bool extend) {
  cursor_ = snapped(position);
  if (!extend) anchor_ = cursor_;
  history_.closeRun();
}

void TextEditing::select(std::size_t anchor, std::size_t cursor) {
  anchor_ = snapped(anchor);
  cursor_ = snapped(cursor);
  history_.closeRun();
}

// Needs start <= end <= the text's size, as the lengths are unsigned differences. `text` must not
// view the store itself: the store may be reallocated and is erased from before `text` is read.
EditOutcome TextEditing::replace(std::size_t start, std::size_t end, std::u16string_view text,
                                 EditKind kind, bool cursorToStart) {
  // All the memory the edit needs comes first: the removed units its undo
  // keeps, and room in the store for what comes in.
  PendingStep step;
  try {
    step = history_.prepare(start, text_.slice(start, end - start), text, kind);
    // Only the net growth is needed, since the erase widens the gap first: 10 units over 3 reserve
    // 7. Normalising can shorten `text` but not lengthen it, so its size is a safe upper bound.
    text_.reserve(text.size() > end - start ? text.size() - (end - start) : 0);
  } catch (const std::bad_alloc&) {
    return EditOutcome::Refused;
  } catch (const std::length_error&) {
    return EditOutcome::Refused;
  }
  // From here nothing allocates, so the edit is made whole.
  text_.erase(start, end - start);
  // The stored count can be less than text.size(): "a", CR, LF, "b" is 4 units and stores 3. The
  // cursor, the undo step and the change must all use this count.
  const std::size_t inserted = text_.insertNormalising(start, text);
  // An edit can make one cluster of what it inserted and what follows (a
  // letter typed before an accent, two lone halves joined): the cursor stays
  // after what was typed.
  cursor_ = anchor_ = cursorToStart ? start : snappedAfter(start + inserted);
  // The history holds the removed units now; the change views them there.
  const std::u16string_view removed = history_.record(std::move(step), inserted);
  // Comes last, so a listener that reads the cursor or the history finds them already updated.
  onChange({start, removed, inserted});
  return EditOutcome::Done;
}

// Empty text over a selection still deletes it, whereas an empty paste leaves the selection alone.
EditOutcome TextEditing::type(std::u16string_view text) {
  if (text.empty() && !hasSelection()) return EditOutcome::Nothing;
  return replace(selectionStart(), selectionEnd(), text, EditKind::Typing);
}

EditOutcome TextEditing::paste(std::u16string_view text) {
  if (text.empty()) return EditOutcome::Nothing;
  return replace(selectionStart(), selectionEnd(), text, EditKind::Other);
}

EditOutcome TextEditing::setAll(std::u16string_view text) {
  return replace(0, text_.size(), text, EditKind::Other, true);
}

// The empty range is how deleting at the text's start ends as Nothing, with no undo step and no
// call of onChange.
EditOutcome TextEditing::removeRange(std::size_t start, std::size_t end, EditKind kind) {
  if (start >= end) return EditOutcome::Nothing;
  return replace(start, end, std::u16string_view(), kind);
}

EditOutcome TextEditing::removeSelection() {
  return removeRange(selectionStart(), selectionEnd(), EditKind::Other);
}

// In "abcdef" with "bc" selected, moving to 5 replaces units 1 to 5 with "de" then "bc", giving
// "adebcf". A target at either edge of the selection changes nothing.
EditOutcome TextEditing::moveSelection(std::size_t to) {
  const std::size_t start = selectionStart();
  const std::size_t end = selectionEnd();
  to = std::min(to, text_.size());
  if (start == end || (to >= start && to <= end)) return EditOutcome::Nothing;
  // One replacement of the units from the first to the last that move: the
  // selection and what lies between it and `to`, in their new order.
  const std::size_t from = std::min(start, to);
  const std::size_t until = std::max(end, to);
  std::u16string moved;
  try {
    moved.reserve(until - from);
    if (to < start) {
      moved = text_.slice(start, end - start);
      moved += text_.slice(to, start - to);
    } else {
      moved = text_.slice(end, to - end);
      moved += text_.slice(start, end - start);
    }
  } catch (const std::bad_alloc&) {
    return EditOutcome::Refused;
  } catch (const std::length_error&) {
    return EditOutcome::Refused;
  }
  // Moving left, the units begin at `to`, so the cursor goes their length further. Moving right,
  // what lay between slides back by that length, so they end at `to` itself.
  const std::size_t after = to < start ? to + (end - start) : to;
  const EditOutcome outcome = replace(from, until, moved, EditKind::Other);
  if (outcome == EditOutcome::Done) cursor_ = anchor_ = after;
  return outcome;
}

EditOutcome TextEditing::deleteBackward() {
  if (hasSelection()) return removeSelection();
  // One code point, as the reference editors take it: an accent typed or
  // pasted after its letter goes first.
  return removeRange(cursor_ > 0 ? ItemStartBefore(text_, cursor_) : 0, cursor_,
                     EditKind::Backspace);
}

EditOutcome TextEditing::deleteForward() {
  if (hasSelection()) return removeSelection();
  return removeRange(cursor_, nextItem(cursor_), EditKind::Delete);
}

EditOutcome TextEditing::deleteWordBackward() {
  if (hasSelection()) return removeSelection();
  return removeRange(previousWordStart(cursor_), cursor_, EditKind::Other);
}

EditOutcome TextEditing::deleteWordForward() {
  if (hasSelection()) return removeSelection();
  return removeRange(cursor_, nextWordStart(cursor_), EditKind::Other);
}

// The history edits the store and returns the step: `present` counts the units now in the text at
// its position, `absent` holds those just taken out. Undoing "abc" typed at 2 puts the cursor at
// 2; redoing it, at 5.
EditOutcome TextEditing::swap(bool undoing) {
  if (!(undoing ? canUndo() : canRedo())) return EditOutcome::Nothing;
  const Replacement* step = nullptr;
  try {
    step = undoing ? &history_.undo(text_) : &history_.redo(text_);
  } catch (const std::bad_alloc&) {
    return EditOutcome::Refused;
  } catch (const std::length_error&) {
    return EditOutcome::Refused;
  }
  cursor_ = anchor_ = snappedAfter(step->position + step->present);
  onChange({step->position, step->absent, step->present});
  return EditOutcome::Done;
}

EditOutcome TextEditing::undo() {
  return swap(true);
}

EditOutcome TextEditing::redo() {
  return swap(false);
}

std::size_t TextEditing::nextItem(std::size_t position) const {
  return NextClusterBoundary(text_, position);
}

std::size_t TextEditing::previousItem(std::size_t position) const {
  return PreviousClusterBoundary(text_, position);
}

std::size_t TextEditing::nextWordStart(std::size_t position) const {
  const std::size_t end = nextRunEnd(position);
  return snappedAfter(end);
}

std::size_t TextEditing::previousWordStart(std::size_t position) const {
  return ClusterStart(text_, previousRunStart(position));
}

// A run takes the blanks after it, but a break is a step of its own. In "ab  cd" both 0 and 2 lead
// to 4; in "ab", LF, "cd", 0 leads to 2 and 2 to 3.
std::size_t TextEditing::nextRunEnd(std::size_t position) const {
  const std::size_t size = text_.size();
  if (position >= size) return size;
  const UnitClass first = ClassOf(text_.at(position));
  if (first == UnitClass::Break) return position + 1;
  if (first != UnitClass::Blank) {
    while (position < size && ClassOf(text_.at(position)) == first) ++position;
  }
  while (position < size && ClassOf(text_.at(position)) == UnitClass::Blank) ++position;
  return position;
}

// Blanks are skipped before the run is, the reverse of nextRunEnd, so in "ab  cd" 6 leads to 4 and
// 4 to 0. Blanks that follow a break are passed together with it.
std::size_t TextEditing::previousRunStart(std::size_t position) const {
  while (position > 0 && ClassOf(text_.at(position - 1)) == UnitClass::Blank) --position;
  if (position == 0) return 0;
  const UnitClass last = ClassOf(text_.at(position - 1));
  if (last == UnitClass::Break) return position - 1;
  while (position > 0 && ClassOf(text_.at(position - 1)) == last) --position;
  return position;
}

std::pair<std::size_t, std::size_t> TextEditing::wordAround(std::size_t position) const {
  const std::size_t size = text_.size();
  position = snapped(position);
  // At the text's end, or on a break, the unit before decides, so a position just after a line's
  // last word finds that word.
  if (position == size || (ClassOf(text_.at(position)) == UnitClass::Break && position > 0))
    position = position > 0 ? position - 1 : 0;
  // Covers an empty text, where no unit may be read.
  if (position >= size || ClassOf(text_.at(position)) == UnitClass::Break)
    return {position, position};
  const UnitClass kind = ClassOf(text_.at(position));
  std::size_t start = position;
  std::size_t end = position;
  while (start > 0 && ClassOf(text_.at(start - 1)) == kind) --start;
  while (end < size && ClassOf(text_.at(end)) == kind) ++end;
  // Both ends move outward, so a cluster whose units differ in class, such as "!" with a combining
  // accent, is taken whole.
  return {snapped(start), snappedAfter(end)};
}

}  // namespace platform::text
