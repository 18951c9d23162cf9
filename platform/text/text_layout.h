// Screen lines of a text for a width: greedy wrapping at the last place
// Unicode lets a line break (line_break_opportunities.h: after blanks, which
// hang past the edge, between ideographs, after "/" or a soft hyphen, which
// then shows as "-"), a word too long for a line broken before the cluster
// that does not fit, a cluster never split, every LF ending its line.
// Wrapping adds nothing to the text; a screen line is a range of it.
//
// Laying out is incremental and lazy. After an edit the lines are laid out
// again from the first line whose end can depend on the edited units (two
// lines before the edit's, when wrapping: restartLine says why) until a new
// line start meets an old one (shifted by the edit): from there on a greedy
// wrap gives the same lines.
// What is not reached within a small budget stays pending, to be laid out in
// slices (layOutSome) or when a line there is asked for; meanwhile
// lineCount() is an estimate.
//
// It neither paints nor scrolls; widths come from Advances.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/text/advances.h"
#include "platform/text/paragraph_directions.h"
#include "platform/text/text_buffer.h"

namespace platform::text {

inline constexpr char16_t kSoftHyphen = u'\u00AD';

class TextLayout {
 public:
  TextLayout(const TextBuffer& text, Advances& advances);

  // How many units an edit or a reset lays out at once (64 Ki units); the
  // rest waits. Tests set it small to reach the pending paths with small texts.
  void setEditBudget(std::size_t units) { editBudget_ = units; }

  // Zero or less: no wrapping, one screen line per line of text.
  void setWidth(double width);
  double width() const { return width_; }
  // Lays everything out again (after a change of width or font).
  void reset();
  // After the text changed: `removed` units at `position` gave way to
  // `inserted` ones. It never fails: what it cannot lay out for want of
  // memory stays pending.
  void update(std::size_t position, std::size_t removed, std::size_t inserted) noexcept;

  bool complete() const { return !pending_; }
  // Lays out about `units` more code units of what is pending.
  void layOutSome(std::size_t units);

  // Exact once complete; an estimate while lines are pending.
  std::size_t lineCount() const;
  // These lay out what they need first.
  bool hasLine(std::size_t line);
  std::size_t lineStart(std::size_t line);
  std::size_t lineEnd(std::size_t line);  // the next line's start, or the text's end
  std::size_t lineOf(std::size_t position);
  // The pen at `position` of `line`, from the line's left edge: where the
  // shaper puts the cursor, when Advances has one.
  double xOf(std::size_t line, std::size_t position);
  // The cursor position (a cluster boundary) of `line` nearest to `x`.
  std::size_t positionAt(std::size_t line, double x);
  // The direction of the paragraph `line` is part of, which all its screen
  // lines are laid out in (left to right without a shaper).
  Direction directionOf(std::size_t line);
  // That direction, and whether `line` continues its paragraph.
  LinePlace placeOf(std::size_t line);
  // The last position a cursor can take in `line` and still show on it.
  std::size_t lastPositionOf(std::size_t line);

  // Whether `line` was wrapped at a soft hyphen, which is then drawn as "-"
  // at its end (its width counted in).
  bool endsAtSoftHyphen(std::size_t line);

  // Where the screen line that starts at `start` ends; `last` tells whether
  // no line follows it. The one greedy step everything above repeats.
  std::size_t endOfLine(std::size_t start, bool& last) const;

 private:
  bool shapedWhole(std::size_t line);
  const std::u16string& shapedLine(std::size_t line);
  std::size_t restartLine(std::size_t position) const;
  // The pieces a line is measured by: a word with the blanks after it.
  bool startsPiece(std::size_t piece, std::size_t at) const;
  std::size_t endOfPiece(std::size_t piece) const;
  std::size_t wrapBefore(std::size_t start, std::size_t overflow) const;
  bool fitsWithHyphen(std::size_t start, std::size_t end) const;
  std::size_t backAt(std::size_t index) const;
  std::size_t startAt(std::size_t index) const;
  std::size_t knownLines() const;
  std::size_t lastLineAtOrBefore(std::size_t position) const;
  std::size_t firstLineAtOrAfter(std::size_t position) const;
  void addLine(std::size_t start);
  void finishWithBack(std::size_t index);
  void layOutUntil(std::size_t lines, std::size_t position);

  const TextBuffer& text_;
  Advances& advances_;
  double width_ = 0;
  std::size_t editBudget_ = std::size_t{1} << 16;
  // starts_[0, frontCount_): starts of the lines laid out, before next_.
  // starts_[backBegin_, end): starts of the lines after them that are still
  // right, stored before backShift_ is added; laying out that meets one of
  // them takes the rest as it is. Once complete the two parts meet, and the
  // shift stays until an edit moves it, so an edit near the last one does not
  // touch every line after it.
  std::vector<std::ptrdiff_t> starts_;
  std::size_t frontCount_ = 0;
  std::size_t backBegin_ = 0;
  std::ptrdiff_t backShift_ = 0;
  bool pending_ = false;
  std::size_t next_ = 0;
  std::u16string shaped_;  // the last line handed to the shaper
  ParagraphDirections directions_{text_};
};

}  // namespace platform::text
