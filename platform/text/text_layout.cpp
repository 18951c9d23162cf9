#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/text/grapheme_clusters.h"
#include "platform/text/line_break_opportunities.h"
#include "platform/text/line_breaks.h"
#include "platform/text/line_shaper.h"

namespace platform::text {

namespace {

// What a question lays out at a time, until it has its line.
constexpr std::size_t kDemandSlice = 1 << 16;
constexpr std::size_t kUnitsPerLineGuess = 80;
// Units before an edit whose items can change with it: a pair the edit
// makes or splits, and what a break between two units looks at around them.
constexpr std::size_t kContextUnits = 4;
// Units before a line's start that its breaks can depend on (a break
// opportunity can look back over a run of spaces or of combining marks, a
// cluster boundary over its extenders): an old line start is kept only this
// far past the edit, where what it looks back at is unchanged.
constexpr std::size_t kLookBackUnits = 1024;

bool IsBlank(char16_t unit) {
  return unit == u' ' || unit == u'\t';
}

bool IsAsciiLetterOrDigit(char16_t unit) {
  return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') ||
         (unit >= u'A' && unit <= u'Z');
}

// Where the cluster that starts at `at` ends; most text is ASCII, whose
// clusters are single units (but CR LF).
std::size_t ClusterEnd(const TextBuffer& text, std::size_t at) {
  if (at + 1 < text.size() && text.at(at) < 0x80 && text.at(at + 1) < 0x80 && text.at(at) != u'\r')
    return at + 1;
  return NextClusterBoundary(text, at);
}

}  // namespace

TextLayout::TextLayout(const TextBuffer& text, Advances& advances)
    : text_(text), advances_(advances) {
  reset();
}

void TextLayout::setWidth(double width) {
  if (width == width_) return;
  width_ = width;
  reset();
}

void TextLayout::reset() {
  directions_.clear();
  starts_.clear();
  frontCount_ = backBegin_ = 0;
  backShift_ = 0;
  pending_ = true;
  next_ = 0;
  layOutSome(editBudget_);
}

std::size_t TextLayout::endOfLine(std::size_t start, bool& last) const {
  const std::size_t size = text_.size();
  if (width_ <= 0) {
    const std::size_t lineBreak = text_.find(kBreak, start);
    last = lineBreak == size;
    return last ? size : lineBreak + 1;
  }
  double x = 0;
  std::size_t at = start;
  std::size_t piece = start;  // where the piece being measured whole starts
  double pieceX = 0;
  while (at < size) {
    const char16_t unit = text_.at(at);
    if (unit == kBreak) {
      last = false;
      return at + 1;
    }
    // Measured by pieces as they are drawn: a word with the spaces after it
    // (which take the width of the word's font) is shaped whole, up to
    // Advances::kWholeRun units.
    if (at > piece && startsPiece(piece, at)) {
      piece = at;
      pieceX = x;
    }
    // A piece that fits whole is passed at once: each of its clusters ends
    // no further right than the whole piece does, so none of them would wrap.
    // Only the piece that reaches past the edge is measured cluster by cluster.
    // A piece cut at Advances::kWholeRun (a run with no blank, as CJK text
    // is) seldom fits a line whole, so it goes cluster by cluster at once.
    if (at == piece) {
      const std::size_t pieceEnd = endOfPiece(piece);
      const double whole = pieceEnd - piece < Advances::kWholeRun
                               ? advances_.afterRun(text_, piece, pieceEnd, pieceX)
                               : width_ + 1;
      if (whole <= width_) {
        x = whole;
        at = pieceEnd;
        continue;
      }
    }
    const std::size_t end = ClusterEnd(text_, at);
    const double after = advances_.afterRun(text_, piece, end, pieceX);
    if (after > width_ && at > start && !IsBlank(unit)) {
      last = false;
      return wrapBefore(start, at);
    }
    x = after;
    at = end;
  }
  last = true;
  return size;
}

bool TextLayout::startsPiece(std::size_t piece, std::size_t at) const {
  return (!IsBlank(text_.at(at)) && IsBlank(text_.at(at - 1))) || at - piece >= Advances::kWholeRun;
}

std::size_t TextLayout::endOfPiece(std::size_t piece) const {
  std::size_t at = ClusterEnd(text_, piece);
  while (at < text_.size() && text_.at(at) != kBreak && !startsPiece(piece, at))
    at = ClusterEnd(text_, at);
  return at;
}

std::size_t TextLayout::wrapBefore(std::size_t start, std::size_t overflow) const {
  for (std::size_t at = overflow; at > start; at = PreviousClusterBoundary(text_, at)) {
    // Between ASCII letters and digits is neither a break nor more than one
    // cluster: most of a line is passed over here.
    while (at > start + 1 && IsAsciiLetterOrDigit(text_.at(at - 1)) &&
           IsAsciiLetterOrDigit(text_.at(at)))
      --at;
    if (LineBreakBefore(text_, at) == LineBreak::None) continue;
    if (text_.at(at - 1) != kSoftHyphen || fitsWithHyphen(start, at)) return at;
  }
  // A word too long for the line: as much of it as fits, by whole clusters.
  return overflow;
}

bool TextLayout::fitsWithHyphen(std::size_t start, std::size_t end) const {
  double x = 0;
  for (std::size_t at = start; at < end; at += ItemLength(text_, at))
    x = advances_.after(text_, at, ItemLength(text_, at), x);
  return x + advances_.unit(u'-') <= width_;
}

bool TextLayout::endsAtSoftHyphen(std::size_t line) {
  const std::size_t end = lineEnd(line);
  return end > lineStart(line) && end < text_.size() && text_.at(end - 1) == kSoftHyphen;
}

std::size_t TextLayout::backAt(std::size_t index) const {
  return static_cast<std::size_t>(starts_[index] + backShift_);
}

std::size_t TextLayout::startAt(std::size_t index) const {
  return index < frontCount_ ? static_cast<std::size_t>(starts_[index]) : backAt(index);
}

std::size_t TextLayout::knownLines() const {
  return pending_ ? frontCount_ : starts_.size();
}

std::size_t TextLayout::lastLineAtOrBefore(std::size_t position) const {
  const auto begin = starts_.begin();
  if (!pending_ && backBegin_ < starts_.size() && backAt(backBegin_) <= position) {
    const std::ptrdiff_t stored = static_cast<std::ptrdiff_t>(position) - backShift_;
    return static_cast<std::size_t>(
        std::upper_bound(begin + static_cast<std::ptrdiff_t>(backBegin_), starts_.end(), stored) -
        begin - 1);
  }
  return static_cast<std::size_t>(std::upper_bound(begin,
                                                   begin + static_cast<std::ptrdiff_t>(frontCount_),
                                                   static_cast<std::ptrdiff_t>(position)) -
                                  begin - 1);
}

std::size_t TextLayout::firstLineAtOrAfter(std::size_t position) const {
  const auto begin = starts_.begin();
  const auto front = begin + static_cast<std::ptrdiff_t>(frontCount_);
  if (frontCount_ > 0 && starts_[frontCount_ - 1] >= static_cast<std::ptrdiff_t>(position))
    return static_cast<std::size_t>(
        std::lower_bound(begin, front, static_cast<std::ptrdiff_t>(position)) - begin);
  const std::ptrdiff_t stored = static_cast<std::ptrdiff_t>(position) - backShift_;
  return static_cast<std::size_t>(
      std::lower_bound(begin + static_cast<std::ptrdiff_t>(backBegin_), starts_.end(), stored) -
      begin);
}

void TextLayout::addLine(std::size_t start) {
  if (frontCount_ == backBegin_) {
    if (backBegin_ == starts_.size()) {
      starts_.push_back(static_cast<std::ptrdiff_t>(start));
      ++frontCount_;
      ++backBegin_;
      return;
    }
    // Room for the lines yet to come between the two parts.
    const std::size_t room = std::max<std::size_t>(1024, frontCount_ / 4);
    starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(backBegin_), room, 0);
    backBegin_ += room;
  }
  starts_[frontCount_++] = static_cast<std::ptrdiff_t>(start);
}

void TextLayout::finishWithBack(std::size_t index) {
  // The lines from `index` on keep their stored starts and the shift.
  if (index != frontCount_) {
    std::copy(starts_.begin() + static_cast<std::ptrdiff_t>(index), starts_.end(),
              starts_.begin() + static_cast<std::ptrdiff_t>(frontCount_));
    starts_.resize(frontCount_ + (starts_.size() - index));
  }
  backBegin_ = frontCount_;
  pending_ = false;
}

void TextLayout::layOutSome(std::size_t units) {
  std::size_t done = 0;
  while (pending_ && done < units) {
    const std::size_t start = next_;
    bool last = false;
    // Measured before the line is added: a failure in either leaves the
    // lines laid out so far, and the rest pending.
    const std::size_t end = endOfLine(start, last);
    addLine(start);
    done += std::max<std::size_t>(1, end - start);
    if (last) {
      finishWithBack(starts_.size());
      return;
    }
    next_ = end;
    while (backBegin_ < starts_.size() && backAt(backBegin_) < end) ++backBegin_;
    if (backBegin_ < starts_.size() && backAt(backBegin_) == end) finishWithBack(backBegin_);
  }
}

void TextLayout::layOutUntil(std::size_t lines, std::size_t position) {
  while (pending_ && (frontCount_ < lines || next_ <= position)) layOutSome(kDemandSlice);
}

std::size_t TextLayout::restartLine(std::size_t position) const {
  // Unwrapped, a line ends at the first LF after its start: only the edited
  // line can change.
  if (width_ <= 0) {
    if (pending_ && position >= next_) return frontCount_ > 0 ? frontCount_ - 1 : 0;
    return lastLineAtOrBefore(position);
  }
  // A wrapped line's end is decided by the items up to the first one that
  // does not fit. When it breaks at its last blank, that item lies in the
  // next line, or starts the one after it (the next line holds at least the
  // word up to it, which fit). So an edit reaches back two lines from the
  // one that holds the items around it.
  const std::size_t from = position - std::min(position, kContextUnits);
  const std::size_t line = pending_ && from >= next_ ? frontCount_ : lastLineAtOrBefore(from);
  return line - std::min<std::size_t>(line, 2);
}

void TextLayout::update(std::size_t position, std::size_t removed, std::size_t inserted) noexcept {
  directions_.update(position, removed, inserted);
  const std::size_t editEnd = position + removed;
  const std::ptrdiff_t shift =
      static_cast<std::ptrdiff_t>(inserted) - static_cast<std::ptrdiff_t>(removed);
  const std::size_t restart = restartLine(position);
  next_ = restart < knownLines() ? startAt(restart) : 0;
  if (!pending_) {
    // The lines that start at or after the edit's end are still right. Those
    // between the shifted part and them take its shift in, or give it up, so
    // that one shift holds from the edit on; typing costs what lies between.
    const std::size_t kept = firstLineAtOrAfter(editEnd + kLookBackUnits);
    for (std::size_t index = backBegin_; index < restart; ++index) starts_[index] += backShift_;
    for (std::size_t index = kept; index < backBegin_; ++index) starts_[index] -= backShift_;
    backBegin_ = kept;
  } else {
    while (backBegin_ < starts_.size() && backAt(backBegin_) < editEnd + kLookBackUnits)
      ++backBegin_;
  }
  backShift_ += shift;
  frontCount_ = restart;
  pending_ = true;
  try {
    layOutSome(editBudget_);
  } catch (const std::bad_alloc&) {
    // Out of memory for a line or a width: the rest stays pending, which
    // the lines asked for later lay out.
  }
}

std::size_t TextLayout::lineCount() const {
  if (!pending_) return starts_.size();
  const std::size_t back = starts_.size() - backBegin_;
  const std::size_t pendingEnd = back > 0 ? backAt(backBegin_) : text_.size();
  const std::size_t perLine = frontCount_ > 0 && next_ > 0
                                  ? std::max<std::size_t>(1, next_ / frontCount_)
                                  : kUnitsPerLineGuess;
  return frontCount_ + 1 + (pendingEnd - next_) / perLine + back;
}

bool TextLayout::hasLine(std::size_t line) {
  layOutUntil(line + 1, 0);
  return line < knownLines();
}

std::size_t TextLayout::lineStart(std::size_t line) {
  layOutUntil(line + 1, 0);
  return startAt(std::min(line, knownLines() - 1));
}

std::size_t TextLayout::lineEnd(std::size_t line) {
  layOutUntil(line + 2, 0);
  return line + 1 < knownLines() ? startAt(line + 1) : (pending_ ? next_ : text_.size());
}

std::size_t TextLayout::lineOf(std::size_t position) {
  layOutUntil(0, position);
  return lastLineAtOrBefore(position);
}

std::size_t TextLayout::lastPositionOf(std::size_t line) {
  const std::size_t end = lineEnd(line);
  const std::size_t start = lineStart(line);
  if (end == text_.size() && (end == start || text_.at(end - 1) != kBreak)) return end;
  return end > start ? std::max(start, PreviousClusterBoundary(text_, end)) : start;
}

const std::u16string& TextLayout::shapedLine(std::size_t line) {
  const std::size_t start = lineStart(line);
  shaped_.clear();
  AppendShapedLine(text_, start, lineEnd(line), shaped_);
  return shaped_;
}

Direction TextLayout::directionOf(std::size_t line) {
  LineShaper* shaper = advances_.shaper();
  return shaper ? directions_.at(lineStart(line), *shaper) : Direction::LeftToRight;
}

LinePlace TextLayout::placeOf(std::size_t line) {
  const std::size_t start = lineStart(line);
  return {directionOf(line), start > 0 && text_.at(start - 1) != kBreak};
}

bool TextLayout::shapedWhole(std::size_t line) {
  return advances_.shaper() && lineEnd(line) - lineStart(line) <= kShapedLineLimit;
}

double TextLayout::xOf(std::size_t line, std::size_t position) {
  const std::size_t start = lineStart(line);
  if (shapedWhole(line)) {
    const std::u16string& units = shapedLine(line);
    return advances_.shaper()->cursorX(units, std::min(position - start, units.size()),
                                       placeOf(line));
  }
  double x = 0;
  for (std::size_t at = start; at < position;) {
    const std::size_t length = ItemLength(text_, at);
    x = advances_.after(text_, at, length, x);
    at += length;
  }
  return x;
}

std::size_t TextLayout::positionAt(std::size_t line, double x) {
  const std::size_t last = lastPositionOf(line);
  std::size_t at = lineStart(line);
  if (shapedWhole(line))
    return std::min(last, at + advances_.shaper()->cursorAt(shapedLine(line), x, placeOf(line)));
  double pen = 0;
  while (at < last) {
    const std::size_t end = std::min(last, ClusterEnd(text_, at));
    double after = pen;
    for (std::size_t item = at; item < end; item += ItemLength(text_, item))
      after = advances_.after(text_, item, ItemLength(text_, item), after);
    if (x < (pen + after) / 2) return at;
    pen = after;
    at = end;
  }
  return last;
}

}  // namespace platform::text
