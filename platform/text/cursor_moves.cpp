/*
 * Turns cursor keys into moves over the text and its layout. StepFor answers Left, Right, Home and
 * End with a position, but the vertical keys with a signed count of lines, the form MoveByLines
 * takes. MoveByLines returns the x it aimed for beside the new position; passing that back in on
 * the next move keeps the column while crossing shorter lines.
 */
#include "platform/text/cursor_moves.h"

namespace platform::text {

CursorStep StepFor(CursorKey key, bool control, const TextEditing& editing, TextLayout& layout,
                   std::ptrdiff_t pageLines) {
  const std::size_t cursor = editing.cursor();
  switch (key) {
    case CursorKey::Left:
      return {.position =
                  control ? editing.previousWordStart(cursor) : editing.previousItem(cursor)};
    case CursorKey::Right:
      return {.position = control ? editing.nextWordStart(cursor) : editing.nextItem(cursor)};
    case CursorKey::Home:
      return {.position = control ? 0 : layout.lineStart(layout.lineOf(cursor))};
    case CursorKey::End:
      return {.position =
                  control ? editing.text().size() : layout.lastPositionOf(layout.lineOf(cursor))};
    case CursorKey::Up:
      return {.byLines = true, .lines = -1};
    case CursorKey::Down:
      return {.byLines = true, .lines = 1};
    case CursorKey::PageUp:
      return {.byLines = true, .lines = -pageLines};
    case CursorKey::PageDown:
      return {.byLines = true, .lines = pageLines};
  }
  // A key value outside the cases leaves the cursor where it is.
  return {.position = cursor};
}

LineMove MoveByLines(const TextEditing& editing, TextLayout& layout, std::ptrdiff_t lines,
                     double goalX) {
  const std::size_t line = layout.lineOf(editing.cursor());
  // A negative goalX means no column is held, so the cursor's own x becomes the goal.
  const double goal = goalX >= 0 ? goalX : layout.xOf(line, editing.cursor());
  return {PositionOnLine(editing, layout, static_cast<std::ptrdiff_t>(line) + lines, goal), goal};
}

std::size_t PositionOnLine(const TextEditing& editing, TextLayout& layout, std::ptrdiff_t line,
                           double x) {
  if (line < 0) return 0;
  if (!layout.hasLine(static_cast<std::size_t>(line))) return editing.text().size();
  return layout.positionAt(static_cast<std::size_t>(line), x);
}

}  // namespace platform::text
