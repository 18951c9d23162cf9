// Editing a text as a user does: a cursor and the anchor of a selection, the
// commands that change the text at them (typing, pasting, deleting by item or
// word, setting the whole text) and undo/redo of every one of them. Each
// change is told to onChange once, after the store changed, with the units it
// removed (so a listener needs no copy of its own).
//
// Every edit is whole or not at all. One that cannot have its memory (the
// store's growth, the removed units its undo keeps; std::bad_alloc, or
// std::length_error for a size past any memory) is refused: text, cursor,
// selection and undo stay as they were, onChange is not called, and the
// command says so (EditOutcome::Refused), for the view to beep.
//
// Positions are code units of the store (a break is one LF). An item is an
// extended grapheme cluster (grapheme_clusters.h): the cursor, a selection's
// ends, steps and Delete go by whole clusters; BackSpace removes one code
// point (a surrogate pair whole), as the reference editors do. Moving by
// screen lines is not here: that needs a layout, which is the view's.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/text/text_buffer.h"
#include "platform/text/undo_history.h"

namespace platform::text {

// What a command did: an edit, nothing (no text to paste, nothing to
// delete or undo), or nothing because the edit's memory could not be had.
enum class EditOutcome { Done, Nothing, Refused };

struct Change {
  std::size_t position;
  std::u16string_view removed;
  std::size_t inserted;
};

class TextEditing {
 public:
  // `undoBudget`: the units undo keeps (UndoHistory::kUnitBudget).
  explicit TextEditing(std::size_t undoBudget = UndoHistory::kUnitBudget) : history_(undoBudget) {}

  const TextBuffer& text() const { return text_; }
  std::size_t cursor() const { return cursor_; }
  std::size_t anchor() const { return anchor_; }
  bool hasSelection() const { return cursor_ != anchor_; }
  std::size_t selectionStart() const { return std::min(cursor_, anchor_); }
  std::size_t selectionEnd() const { return std::max(cursor_, anchor_); }
  std::u16string selectedText() const;

  // Moves the cursor (to the start of the cluster that holds `position`);
  // `extend` keeps the anchor.
  void setCursor(std::size_t position, bool extend);
  void select(std::size_t anchor, std::size_t cursor);
  void selectAll() { select(0, text_.size()); }

  // Replace the selection, each break of `text` made one LF. Typing undoes
  // as the run it is part of (undo_history.h); an empty paste is no edit.
  EditOutcome type(std::u16string_view text);
  EditOutcome paste(std::u16string_view text);
  // The whole text, as one edit that can be undone (even when it is the same
  // text); the cursor goes to the start.
  EditOutcome setAll(std::u16string_view text);
  EditOutcome removeSelection();
  // The selected units taken to `to` (a position of the text as it is, not
  // inside the selection) as one edit, undone in one step as the desktop's
  // text boxes undo a drag within them; the cursor goes after them.
  EditOutcome moveSelection(std::size_t to);
  // BackSpace and Delete: the selection, or one item; a run of either is
  // undone as one.
  EditOutcome deleteBackward();
  EditOutcome deleteForward();
  EditOutcome deleteWordBackward();
  EditOutcome deleteWordForward();

  bool canUndo() const { return history_.canUndo(); }
  bool canRedo() const { return history_.canRedo(); }
  const UndoHistory& history() const { return history_; }
  EditOutcome undo();
  EditOutcome redo();

  std::size_t nextItem(std::size_t position) const;
  std::size_t previousItem(std::size_t position) const;
  std::size_t nextWordStart(std::size_t position) const;
  std::size_t previousWordStart(std::size_t position) const;
  // The run of one kind (a word, punctuation, blanks) around `position`.
  std::pair<std::size_t, std::size_t> wordAround(std::size_t position) const;

  std::function<void(const Change&)> onChange = [](const Change&) {};

 private:
  EditOutcome replace(std::size_t start, std::size_t end, std::u16string_view text, EditKind kind,
                      bool cursorToStart = false);
  EditOutcome removeRange(std::size_t start, std::size_t end, EditKind kind);
  EditOutcome swap(bool undoing);
  std::size_t snapped(std::size_t position) const;       // the cluster's start
  std::size_t snappedAfter(std::size_t position) const;  // the cluster's end
  // The word steps' runs of one kind of unit, before they are made whole
  // clusters.
  std::size_t nextRunEnd(std::size_t position) const;
  std::size_t previousRunStart(std::size_t position) const;

  TextBuffer text_;
  UndoHistory history_;
  std::size_t cursor_ = 0;
  std::size_t anchor_ = 0;
};

}  // namespace platform::text
