// A plain model of the text box's editing, to hold the real one against: the
// text as one string, a cursor and an anchor, and undo as a stack of whole
// texts. Each rule is written as the box's users know it, in the simplest
// form that states it; nothing here is fast or clever.
//
// What a word is comes from the real core (its word starts are given to the
// model's word deletions), and so do Unicode's cluster boundaries: those
// rules have tests of their own (the cluster rules Unicode's conformance
// file).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/undo_history.h"

namespace model {

using platform::text::EditKind;

// The text as the store keeps it: CR LF, a lone CR or LF, U+2028 and U+2029
// each become one LF.
std::u16string WithSingleBreaks(std::u16string_view text);

// One undo step: the text before it and after it, and where it changed.
struct Step {
  std::u16string before;
  std::u16string after;
  std::size_t position = 0;
  std::size_t removed = 0;   // units of `before` it took out
  std::size_t inserted = 0;  // units of `after` it put in
};

struct Editing {
  std::u16string text;
  std::size_t cursor = 0;
  std::size_t anchor = 0;
  std::vector<Step> undo;
  std::vector<Step> redo;
  EditKind run = EditKind::Other;  // the kind of edit that may join the latest step
  // What undo may hold (units it would put back, and a step's cost each),
  // past which the oldest steps are forgotten, down to 1/16 under it, but
  // never the newest.
  std::size_t budget = platform::text::UndoHistory::kUnitBudget;
  std::size_t held() const;

  std::size_t selectionStart() const { return cursor < anchor ? cursor : anchor; }
  std::size_t selectionEnd() const { return cursor < anchor ? anchor : cursor; }
  bool hasSelection() const { return cursor != anchor; }

  // A position inside a cluster stands at the cluster's start; after an
  // edit, at its end.
  std::size_t snapped(std::size_t position) const;
  std::size_t snappedAfter(std::size_t position) const;
  // Where the cluster after or before `position` ends; where the code point
  // (a pair, or one unit) before it starts, which BackSpace removes.
  std::size_t nextItem(std::size_t position) const;
  std::size_t previousItem(std::size_t position) const;
  std::size_t previousCodePoint(std::size_t position) const;

  void setCursor(std::size_t position, bool extend);
  void select(std::size_t anchorAt, std::size_t cursorAt);
  // The commands; false when they change nothing.
  bool type(std::u16string_view typed);
  bool paste(std::u16string_view pasted);
  void setAll(std::u16string_view all);
  bool removeSelection();
  bool deleteBackward();
  bool deleteForward();
  // Word deletions, to or from `wordStart` as the real core finds it.
  bool deleteWordTo(std::size_t wordStart);
  bool undoStep();
  bool redoStep();

 private:
  void replace(std::size_t start, std::size_t end, std::u16string_view with, EditKind kind,
               bool cursorToStart = false);
  void forgetOldest();
  bool joinsLatest(std::size_t start, std::size_t end, std::u16string_view with,
                   EditKind kind) const;
};

}  // namespace model
