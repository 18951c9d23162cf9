/*
 * Applies editing commands to a plain string with a cursor, an anchor and two stacks of whole-text
 * steps. Insertions and deletions go through replace, which normalises line breaks, extends the
 * newest undo step or pushes another, empties redo, trims the history and places the cursor.
 * undoStep and redoStep move a step between the stacks and restore its saved text. The run field
 * holds the kind of the last edit; cursor moves, undo and redo set it to Other, so the next edit
 * cannot join an earlier step.
 */
#include "editing_model.h"

#include <algorithm>

#include "platform/text/grapheme_clusters.h"

namespace model {

namespace {

bool IsHigh(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLow(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool HoldsBreak(std::u16string_view text) {
  for (char16_t unit : text)
    if (unit == u'\r' || unit == u'\n' || unit == 0x2028 || unit == 0x2029) return true;
  return false;
}

}  // namespace

std::u16string WithSingleBreaks(std::u16string_view text) {
  std::u16string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char16_t unit = text[at];
    // Skipping the CR lets its LF stand for both: "a\r\nb" becomes "a\nb", while "\r\r\n" becomes
    // two LFs, the first CR being a break by itself.
    if (unit == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') continue;  // the LF follows
    const bool lineBreak = unit == u'\r' || unit == u'\n' || unit == 0x2028 || unit == 0x2029;
    out += lineBreak ? u'\n' : unit;
  }
  return out;
}

std::size_t Editing::snapped(std::size_t position) const {
  position = std::min(position, text.size());
  if (platform::text::IsClusterBoundary(text, position)) return position;
  return platform::text::PreviousClusterBoundary(text, position);
}

std::size_t Editing::snappedAfter(std::size_t position) const {
  position = std::min(position, text.size());
  if (platform::text::IsClusterBoundary(text, position)) return position;
  return platform::text::NextClusterBoundary(text, position);
}

std::size_t Editing::nextItem(std::size_t position) const {
  return platform::text::NextClusterBoundary(text, position);
}

std::size_t Editing::previousItem(std::size_t position) const {
  return platform::text::PreviousClusterBoundary(text, position);
}

// Steps over a code point rather than a cluster: after "e" and U+0301, BackSpace takes the accent
// and leaves the letter.
std::size_t Editing::previousCodePoint(std::size_t position) const {
  if (position == 0) return 0;
  const bool pair = position >= 2 && IsLow(text[position - 1]) && IsHigh(text[position - 2]);
  return position - (pair ? 2 : 1);
}

// An undo step is charged for the units it would put back, a redo step for those it would insert
// again. The whole-text copies in a step are not counted.
std::size_t Editing::held() const {
  const std::size_t cost = platform::text::UndoHistory::kStepCost;
  std::size_t units = 0;
  for (const Step& step : undo) units += step.removed + cost;
  for (const Step& step : redo) units += step.inserted + cost;
  return units;
}

void Editing::forgetOldest() {
  // Trimming starts past the budget but goes on to 1/16 below it, so the next small edit need not
  // trim again. With a budget of 1600 it starts at 1601 and stops at 1500 or less, or when one
  // undo step is left. Redo steps add to held() but are not erased here.
  if (held() <= budget) return;
  while (held() > budget - budget / 16 && undo.size() > 1) undo.erase(undo.begin());
}

void Editing::setCursor(std::size_t position, bool extend) {
  cursor = snapped(position);
  if (!extend) anchor = cursor;
  run = EditKind::Other;
}

void Editing::select(std::size_t anchorAt, std::size_t cursorAt) {
  anchor = snapped(anchorAt);
  cursor = snapped(cursorAt);
  run = EditKind::Other;
}

// Typing joins typing that ends where it starts, unless it holds a break;
// a BackSpace joins the BackSpaces that removed what came after it; a Delete
// joins the Deletes that removed from where it removes. Nothing else joins.
bool Editing::joinsLatest(std::size_t start, std::size_t end, std::u16string_view with,
                          EditKind kind) const {
  if (undo.empty() || run != kind) return false;
  const Step& latest = undo.back();
  const bool removal = with.empty() && start < end;
  // Suppose the latest step is at position 4. If it typed 2 units, typing at 6 joins it. If it was
  // a BackSpace, the next must end at 4; if a Delete, the next must start at 4, because the text
  // after it has closed up to there.
  switch (kind) {
    case EditKind::Typing:
      return start == end && !HoldsBreak(with) && start == latest.position + latest.inserted;
    case EditKind::Backspace:
      return removal && latest.inserted == 0 && end == latest.position;
    case EditKind::Delete:
      return removal && latest.inserted == 0 && start == latest.position;
    case EditKind::Other:
      return false;
  }
  return false;
}

void Editing::replace(std::size_t start, std::size_t end, std::u16string_view with, EditKind kind,
                      bool cursorToStart) {
  const std::u16string stored = WithSingleBreaks(with);
  // Must be decided before the lines below change the undo stack and run, both of which
  // joinsLatest reads.
  const bool joins = joinsLatest(start, end, with, kind);
  const std::u16string before = text;
  text.replace(start, end - start, stored);
  if (joins) {
    // The step's `before` stays as it was, so one undo reverts the whole run. BackSpace from 5 and
    // then from 4 moves position from 4 to 3 and raises removed from 1 to 2.
    Step& latest = undo.back();
    latest.after = text;
    latest.position = std::min(latest.position, start);
    latest.removed += end - start;
    latest.inserted += stored.size();
  } else {
    undo.push_back({before, text, start, end - start, stored.size()});
  }
  redo.clear();
  forgetOldest();
  // Typed text holding a break did not join the step before it; setting Other keeps later typing
  // out of its step as well.
  run = kind == EditKind::Typing && HoldsBreak(with) ? EditKind::Other : kind;
  // The inserted text can merge with what follows into one cluster, so the cursor moves on to that
  // cluster's end.
  cursor = anchor = cursorToStart ? start : snappedAfter(start + stored.size());
}

bool Editing::type(std::u16string_view typed) {
  // Typing over a selection opens a new step, since start and end differ; typing that follows
  // directly can join it.
  if (typed.empty() && !hasSelection()) return false;
  replace(selectionStart(), selectionEnd(), typed, EditKind::Typing);
  return true;
}

bool Editing::paste(std::u16string_view pasted) {
  if (pasted.empty()) return false;
  replace(selectionStart(), selectionEnd(), pasted, EditKind::Other);
  return true;
}

void Editing::setAll(std::u16string_view all) {
  replace(0, text.size(), all, EditKind::Other, true);
}

bool Editing::removeSelection() {
  if (!hasSelection()) return false;
  replace(selectionStart(), selectionEnd(), u"", EditKind::Other);
  return true;
}

bool Editing::deleteBackward() {
  if (hasSelection()) return removeSelection();
  if (cursor == 0) return false;
  replace(previousCodePoint(cursor), cursor, u"", EditKind::Backspace);
  return true;
}

bool Editing::deleteForward() {
  if (hasSelection()) return removeSelection();
  if (cursor == text.size()) return false;
  replace(cursor, nextItem(cursor), u"", EditKind::Delete);
  return true;
}

bool Editing::deleteWordTo(std::size_t wordStart) {
  if (hasSelection()) return removeSelection();
  // The word start may lie on either side of the cursor, so this serves deletion in both
  // directions.
  const std::size_t start = std::min(cursor, wordStart);
  const std::size_t end = std::max(cursor, wordStart);
  if (start == end) return false;
  replace(start, end, u"", EditKind::Other);
  return true;
}

// Undo puts back the text before the step, the cursor after what it put
// back; redo the text after it, the cursor after what the step inserted
// (each at the end of the cluster it lands in).
bool Editing::undoStep() {
  if (undo.empty()) return false;
  Step step = undo.back();
  undo.pop_back();
  text = step.before;
  cursor = anchor = snappedAfter(step.position + step.removed);
  redo.push_back(step);
  // Moving a step changes its charge: undoing a plain paste of 5000 units adds 5000 to held(), so
  // the budget has to be checked here too.
  forgetOldest();
  run = EditKind::Other;
  return true;
}

bool Editing::redoStep() {
  if (redo.empty()) return false;
  Step step = redo.back();
  redo.pop_back();
  text = step.after;
  cursor = anchor = snappedAfter(step.position + step.inserted);
  undo.push_back(step);
  forgetOldest();
  run = EditKind::Other;
  return true;
}

}  // namespace model
