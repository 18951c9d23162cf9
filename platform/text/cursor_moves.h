// Where the keys that move a text view's cursor take it, the same for every
// toolkit: sideways by a character (a pair or a lone surrogate whole) or a
// word, to the ends of the screen line or of the text, and up or down by
// screen lines, aiming at one x while such moves repeat.
//
// Not here: which key of a toolkit is which, whether Shift extends the
// selection, or how the view scrolls; the editor (editor.h) does those.
#pragma once

#include <cstddef>

#include "platform/text/text_editing.h"
#include "platform/text/text_layout.h"

namespace platform::text {

enum class CursorKey { Left, Right, Home, End, Up, Down, PageUp, PageDown };

// What a cursor key does: puts the cursor at `position`, or moves it by
// `lines` screen lines (up when negative) with MoveByLines.
struct CursorStep {
  bool byLines = false;
  std::size_t position = 0;
  std::ptrdiff_t lines = 0;
};

// With Control, Left and Right go by words and Home and End to the text's
// ends. A page is `pageLines` screen lines.
CursorStep StepFor(CursorKey key, bool control, const TextEditing& editing, TextLayout& layout,
                   std::ptrdiff_t pageLines);

struct LineMove {
  std::size_t position;
  double goalX;  // where the next move up or down aims
};

// The cursor's place `lines` screen lines away, at `goalX` (negative: at the
// cursor's own x). Beyond the first line it is the start, beyond the last
// the end.
LineMove MoveByLines(const TextEditing& editing, TextLayout& layout, std::ptrdiff_t lines,
                     double goalX);

// The position nearest to `x` on screen line `line`; a line before the
// first gives the start, one past the last the end.
std::size_t PositionOnLine(const TextEditing& editing, TextLayout& layout, std::ptrdiff_t line,
                           double x);

}  // namespace platform::text
