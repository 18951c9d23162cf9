// Editing a text as a user does: a cursor and the anchor of a selection, the
// commands that change the text at them (typing, pasting, deleting by item or
// word, setting the whole text) and undo/redo of every one of them. Each
// change is told to onChange once, after the store changed, with the units it
// removed (so a listener needs no copy of its own).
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

struct Change {
  std::size_t position;
  std::u16string_view removed;
  std::size_t inserted;
};

class TextEditing {
 public:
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

  // Replace the selection, each break of `text` made one LF. Typed text that
  // follows typed text is undone with it.
  void type(std::u16string_view text);
  void paste(std::u16string_view text);
  // The whole text, as one edit that can be undone; the cursor goes to the start.
  void setAll(std::u16string_view text);
  void removeSelection();
  void deleteBackward();
  void deleteForward();
  void deleteWordBackward();
  void deleteWordForward();

  bool canUndo() const { return history_.canUndo(); }
  bool canRedo() const { return history_.canRedo(); }
  void undo();
  void redo();

  std::size_t nextItem(std::size_t position) const;
  std::size_t previousItem(std::size_t position) const;
  std::size_t nextWordStart(std::size_t position) const;
  std::size_t previousWordStart(std::size_t position) const;
  // The run of one kind (a word, punctuation, blanks) around `position`.
  std::pair<std::size_t, std::size_t> wordAround(std::size_t position) const;

  std::function<void(const Change&)> onChange = [](const Change&) {};

 private:
  void replace(std::size_t start, std::size_t end, std::u16string_view text, bool typed,
               bool cursorToStart = false);
  void removeRange(std::size_t start, std::size_t end);
  void applyStep(const Replacement& step);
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
