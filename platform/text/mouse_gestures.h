// What the left button selects, as the references do it: a click puts the
// cursor, a double click takes the word, a triple click the line of text (its
// break included), and a drag extends by the unit its press started with;
// Shift with a click extends the selection there. Also the counting of
// clicks: toolkits tell a double click, and the third comes here as a single
// press soon after it, near where it was.
//
// Not here: hit testing (the editor turns points into positions first), the
// dragging of selected text, or the other buttons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>

#include "platform/text/text_editing.h"

namespace platform::text {

enum class SelectionUnit { Character, Word, Line };

class ClickCounter {
 public:
  // `toolkitClicks` is what the toolkit says (2 for a double click); the
  // time is in milliseconds, the place in pixels; `interval` and `slop` are
  // the system's double-click time and distance.
  int count(int toolkitClicks, double x, double y, std::int64_t time, std::int64_t interval,
            double slop);

 private:
  bool afterDouble_ = false;
  std::int64_t doubleTime_ = 0;
  double doubleX_ = 0;
  double doubleY_ = 0;
};

struct Selection {
  std::size_t anchor;
  std::size_t cursor;
};

class MouseGestures {
 public:
  // A press of the left button at `position`, clicked `clicks` times.
  Selection press(const TextEditing& editing, std::size_t position, int clicks, bool shift);
  // The pointer, button held, now over `position`.
  Selection dragTo(const TextEditing& editing, std::size_t position) const;
  SelectionUnit unit() const { return unit_; }

 private:
  std::pair<std::size_t, std::size_t> unitAround(const TextEditing& editing,
                                                 std::size_t position) const;

  SelectionUnit unit_ = SelectionUnit::Character;
  // What the press selected; a drag keeps it and extends from it.
  std::size_t originStart_ = 0;
  std::size_t originEnd_ = 0;
};

// The line of text around `position`: from after the break before it to
// after the break that ends it (or the text's end).
std::pair<std::size_t, std::size_t> TextLineAround(const TextBuffer& text, std::size_t position);

}  // namespace platform::text
