// What a screen line needs of the system's text stack, in the toolkit's
// pixels: how wide a run (a word) is, for wrapping; where a cursor position of
// a line stands; which position is nearest an x. All of it is of the text as
// the system shapes it: joined, reordered where it runs right to left, drawn
// from a fallback font where the box's font lacks a character. A backend
// implements it over its own stack and draws each line with the same shaping
// (TextLineShaper::draw, from the editor's LinePaint), so that what is
// hit-tested is what is drawn.
//
// A line is handed over as its ShapedText, which has as many units as the
// line, so that positions carry over unchanged. It neither wraps nor scrolls.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/advances.h"
#include "platform/text/text_buffer.h"

namespace platform::text {

// A paragraph's direction: that of its first strong character.
enum class Direction { LeftToRight, RightToLeft };

// Where a screen line stands in its paragraph.
struct LinePlace {
  Direction direction = Direction::LeftToRight;  // the paragraph's
  // Not the paragraph's first line: the line's first position follows the
  // line before it, and stands at the paragraph's side (its right end when
  // the paragraph runs right to left), as when the paragraph is laid out
  // whole, even where the line starts with a run of the other direction.
  bool continues = false;
};

class LineShaper {
 public:
  virtual ~LineShaper() = default;
  // The direction a strong character gives the paragraph it starts; none
  // for the others. A shaper that lays out every paragraph left to right
  // (as the system's edit control does) names none.
  virtual std::optional<Direction> strongDirection(char32_t codePoint) {
    (void)codePoint;
    return std::nullopt;
  }
  // How far `units` move the pen, set alone from a line's start. No line
  // break is in them; a tab is not either (Advances puts tabs at their stop).
  virtual double runWidth(std::u16string_view units) = 0;
  // The x of the cursor at `position` (0 to line.size()) of a screen line
  // standing at `place` in its paragraph, from the line's left edge: its
  // visual place, also in right-to-left runs.
  virtual double cursorX(std::u16string_view line, std::size_t position, LinePlace place) = 0;
  // The cursor position of such a screen line nearest to `x`.
  virtual std::size_t cursorAt(std::u16string_view line, double x, LinePlace place) = 0;
};

// A screen line longer than this (a line not wrapped, or one cluster of
// millions of marks) is not shaped whole: its positions are the sums of
// Advances' widths, and it is drawn in pieces of at most kPieceUnits, each
// shaped alone where those widths put it.
inline constexpr std::size_t kShapedLineLimit = 4096;
inline constexpr std::size_t kPieceUnits = 256;

// Calls `draw(from, to, x)` for each piece of the long screen line
// [start, end) that shows between `left` and `rightEdge` (x is from the
// line's left edge); pieces end at item boundaries.
template <typename Draw>
void ForEachShownPiece(const TextBuffer& text, Advances& advances, std::size_t start,
                       std::size_t end, double left, double rightEdge, Draw draw) {
  double x = 0;
  std::size_t at = start;
  while (at < end && left + x <= rightEdge) {
    const std::size_t from = at;
    const double pieceX = x;
    while (at < end && at - from < kPieceUnits) {
      const std::size_t length = ItemLength(text, at);
      x = advances.after(text, at, length, x);
      at += length;
    }
    if (left + x >= 0) draw(from, at, pieceX);
  }
}

// Units [start, end) of `text` as they are shaped: a final LF left out, a
// lone surrogate as U+FFFD and a control code as ZERO WIDTH SPACE (both take
// the room and look they are given in the advances).
void AppendShapedText(const TextBuffer& text, std::size_t start, std::size_t end,
                      std::u16string& out);
// The same for the screen line [start, end), where also a soft hyphen that
// ends it when it wraps (no break ends it and a line follows) shows as "-".
void AppendShapedLine(const TextBuffer& text, std::size_t start, std::size_t end,
                      std::u16string& out);
std::u16string ShapedText(const TextBuffer& text, std::size_t start, std::size_t end);

}  // namespace platform::text
