#include "platform/text/text_layout.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <new>

#include "platform/text/code_points.h"
#include "platform/text/grapheme_clusters.h"
#include "platform/text/line_break_opportunities.h"
#include "platform/text/line_breaks.h"
#include "platform/text/line_shaper.h"
#include "platform/text/unicode_properties.h"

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

// Measured alone: an ideograph, a kana, a Hangul syllable, a full-width
// form or an emoji, between which lines may break and whose widths add up
// as they are (no kerning or joining across them).
bool StandsAlone(const CodePointProperties& properties) {
  return properties.eastAsianWide() || properties.pictographic();
}

// What the wrap asks of a code point: its grapheme class, whether it stands
// alone, and whether it is a letter or digit of a word, of no special class
// for clusters (Line_Break AL, HL or NU): between two of those is neither a
// break (LB23, LB25, LB28) nor a cluster boundary missing. It is read from a
// byte per code point, filled on first use (one read where the generated
// tables take three in a row, which the wrap of a long line would wait on
// for each unit).
struct ClusterFacts {
  GraphemeClass grapheme;
  bool standsAlone;
  bool wordLetter;
};

constexpr std::uint8_t kGraphemeMask = 0x0F;
constexpr std::uint8_t kWordLetterBit = 0x20;
constexpr std::uint8_t kKnownBit = 0x40;
constexpr std::uint8_t kStandsAloneBit = 0x80;

// The BMP's and the next plane's (emoji, historic scripts); zero: not
// looked up yet. Read and written by the one thread that lays out.
constexpr char32_t kFactsKept = 0x20000;
std::atomic<std::uint8_t> keptFacts[kFactsKept];

std::uint8_t LookUpFacts(char32_t codePoint) {
  const CodePointProperties properties(codePoint);
  const LineClass line = properties.line();
  const bool letter = (line == LineClass::AL || line == LineClass::HL || line == LineClass::NU) &&
                      properties.grapheme() == GraphemeClass::Other;
  const auto packed = static_cast<std::uint8_t>(
      static_cast<unsigned>(properties.grapheme()) | kKnownBit |
      (StandsAlone(properties) ? kStandsAloneBit : 0) | (letter ? kWordLetterBit : 0));
  if (codePoint < kFactsKept) keptFacts[codePoint].store(packed, std::memory_order_relaxed);
  return packed;
}

inline ClusterFacts FactsOf(char32_t codePoint) {
  std::uint8_t packed =
      codePoint < kFactsKept ? keptFacts[codePoint].load(std::memory_order_relaxed) : 0;
  if (packed == 0) packed = LookUpFacts(codePoint);
  return {static_cast<GraphemeClass>(packed & kGraphemeMask), (packed & kStandsAloneBit) != 0,
          (packed & kWordLetterBit) != 0};
}

// Below U+0300 every code point is of no special class for clusters or a
// control, so no such unit extends the cluster before it.
constexpr char16_t kOwnClusters = 0x300;
// Clusters longer than this are left to the rules.
constexpr std::size_t kShortCluster = 32;

// Where the cluster that starts at `at` ends, whether it stands alone, and
// whether it is shaped as it is (no control code, no lone surrogate);
// `known` false: the rules must tell where it ends.
struct Cluster {
  std::size_t end;
  bool standsAlone;
  bool asItIs;
  bool known;
};

bool IsSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}

// CodePointFrom, which the wrap asks of each code point of a long line, kept
// inline in the loop that calls it.
template <typename Units>
[[gnu::always_inline]] inline CodePointAt PointFrom(const Units& units, std::size_t at) {
  const char16_t unit = units.at(at);
  if (IsLead(unit) && at + 1 < units.size() && IsTrail(units.at(at + 1)))
    return {0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{units.at(at + 1)} - 0xDC00), at,
            at + 2};
  return {unit, at, at + 1};
}

// The clusters most text is made of, found in `units` without the rules: a
// letter of no special class, a Hangul syllable or a flag, with the marks
// that extend it, ends before whatever follows, as UAX #29's last rule says,
// but a ZWJ (which may join an emoji) or the jamo that may extend a
// syllable. `endIsBoundary`: the text ends where `units` end; else what
// reaches them is not known.
template <typename Units>
Cluster CommonCluster(const Units& units, std::size_t at, bool endIsBoundary) {
  const char16_t unit = units.at(at);
  const CodePointAt point = PointFrom(units, at);
  const ClusterFacts facts = FactsOf(point.value);
  const GraphemeClass base = facts.grapheme;
  const bool syllable = base == GraphemeClass::LV || base == GraphemeClass::LVT;
  const Cluster unknown{0, facts.standsAlone, false, false};
  std::size_t end = point.end;
  if (base == GraphemeClass::RegionalIndicator) {
    // The first two indicators of a run are a flag (whether an indicator
    // after others ends a pair is the rules' to count).
    if (at == 0 || end >= units.size() ||
        FactsOf(CodePointBefore(units, at).value).grapheme == GraphemeClass::RegionalIndicator)
      return unknown;
    const CodePointAt second = PointFrom(units, end);
    if (FactsOf(second.value).grapheme == GraphemeClass::RegionalIndicator) end = second.end;
  } else if (base != GraphemeClass::Other && !syllable) {
    return unknown;
  }
  const bool asItIs = point.end - at == 2 || !IsSurrogate(unit);
  while (end - at <= kShortCluster) {
    if (end >= units.size())
      return endIsBoundary ? Cluster{end, facts.standsAlone, asItIs, true} : unknown;
    if (units.at(end) < kOwnClusters) return {end, facts.standsAlone, asItIs, true};
    const CodePointAt next = PointFrom(units, end);
    // A lead unit at the end may start a pair that only the text has.
    if (next.end == units.size() && !endIsBoundary) return unknown;
    const GraphemeClass following = FactsOf(next.value).grapheme;
    if (following == GraphemeClass::Extend || following == GraphemeClass::SpacingMark) {
      end = next.end;
      continue;
    }
    if (following == GraphemeClass::ZWJ ||
        (syllable && end == point.end &&
         (following == GraphemeClass::V || following == GraphemeClass::T)))
      return unknown;
    return {end, facts.standsAlone, asItIs, true};
  }
  return unknown;
}

// Where the cluster at `at` of `units` ends when it is a letter of no
// special class that stands alone nowhere, with the marks that extend it,
// all in the BMP and none a surrogate, and what follows it is in `units`;
// else 0.
std::size_t LetterEnd(std::u16string_view units, std::size_t at) {
  if (at >= units.size() || units[at] < 0xA0 || IsSurrogate(units[at])) return 0;
  const ClusterFacts facts = FactsOf(units[at]);
  if (facts.grapheme != GraphemeClass::Other || facts.standsAlone) return 0;
  for (std::size_t end = at + 1; end < units.size() && end - at <= kShortCluster; ++end) {
    const char16_t next = units[end];
    if (next < kOwnClusters) return end;
    if (IsSurrogate(next)) return 0;
    const GraphemeClass following = FactsOf(next).grapheme;
    if (following == GraphemeClass::ZWJ) return 0;
    if (following != GraphemeClass::Extend && following != GraphemeClass::SpacingMark) return end;
  }
  return 0;
}

// Whether `unit` may extend the cluster before it (a mark, a ZWJ, a half
// of a pair that may be one).
bool MayExtend(char16_t unit) {
  if (unit < kOwnClusters) return false;
  if (IsSurrogate(unit)) return true;
  const GraphemeClass grapheme = FactsOf(unit).grapheme;
  return grapheme == GraphemeClass::Extend || grapheme == GraphemeClass::SpacingMark ||
         grapheme == GraphemeClass::ZWJ;
}

Cluster ClusterFrom(const TextBuffer& text, std::size_t at) {
  if (text.at(at) == u'\r') return {NextClusterBoundary(text, at), false, false, true};
  Cluster cluster = CommonCluster(text, at, true);
  if (!cluster.known) cluster.end = NextClusterBoundary(text, at);
  return cluster;
}

// Whether `unit`, before `next`, is a cluster of one unit that stands alone
// and a piece of its own (no blank follows it): an ideograph, a kana or a
// Hangul syllable, mostly, before another.
bool IsLonePiece(char16_t unit, char16_t next) {
  if (unit < kOwnClusters || IsSurrogate(unit) || IsBlank(next)) return false;
  const ClusterFacts facts = FactsOf(unit);
  const bool syllable = facts.grapheme == GraphemeClass::LV || facts.grapheme == GraphemeClass::LVT;
  if (!facts.standsAlone || (facts.grapheme != GraphemeClass::Other && !syllable)) return false;
  if (next < kOwnClusters) return true;
  if (IsSurrogate(next)) return false;
  const GraphemeClass following = FactsOf(next).grapheme;
  return following != GraphemeClass::Extend && following != GraphemeClass::SpacingMark &&
         following != GraphemeClass::ZWJ &&
         !(syllable && (following == GraphemeClass::V || following == GraphemeClass::T));
}

std::size_t ClusterEnd(const TextBuffer& text, std::size_t at) {
  return ClusterFrom(text, at).end;
}

// A short line of text in the Latin blocks up to U+017F (no control code,
// no tab) whose units set apart come to at most this part of the width fits
// it however it is shaped: kerning and ligatures move a letter by a small
// part of its width, and these blocks are drawn from the box's own font in
// a line as alone. So it is not measured by pieces at all.
constexpr double kShapingRoom = 1.5;
constexpr char16_t kLatinBlocksEnd = 0x180;

// The most a piece can take: kWholeRun units and the cluster that crosses
// it.
constexpr std::size_t kLongestPiece = Advances::kWholeRun + kShortCluster + 1;

// Up to `count` units from `at` that lie on the same side of the store's
// gap, so that they can be read as one array.
std::u16string_view UnitsFrom(const TextBuffer& text, std::size_t at, std::size_t count) {
  const std::u16string_view first = text.firstPart();
  if (at < first.size()) return first.substr(at, count);
  return text.secondPart().substr(at - first.size(), count);
}

// The side of the store's gap that holds `at`: its units and where they
// start in the text.
struct Side {
  std::u16string_view units;
  std::size_t base;
};

Side SideOf(const TextBuffer& text, std::size_t at) {
  const std::u16string_view first = text.firstPart();
  if (at < first.size()) return {first, 0};
  return {text.secondPart(), first.size()};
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
  // A line that follows a wrapped one is of a long line of text, which a
  // short line's reading would only go over twice.
  if (start == 0 || text_.at(start - 1) == kBreak)
    if (const std::size_t end = endOfShortLine(start, last)) return end;
  // The line's units on this side of the store's gap, read as one array.
  const std::u16string_view units = UnitsFrom(text_, start, size - start);
  double x = 0;
  for (std::size_t at = start; at < size;) {
    if (text_.at(at) == kBreak) {
      last = false;
      return at + 1;
    }
    // A run of ideographs is a run of pieces of a unit each, passed one by
    // one without the work of a piece (what follows does the same for them).
    std::size_t lone = at - start;
    for (; lone + 1 < units.size() && IsLonePiece(units[lone], units[lone + 1]); ++lone) {
      x += advances_.unit(units[lone]);
      if (x > width_ && lone > 0) {
        last = false;
        return wrapBefore(start, start + lone);
      }
    }
    if (lone > at - start) {
      at = start + lone;
      continue;
    }
    // Measured by pieces as they are drawn: a word with the spaces after it
    // (which take the width of the word's font) is shaped whole. A piece
    // whose ink fits is passed at once: each of its clusters ends no further
    // right than all of its ink does, so none of them would wrap, and blanks
    // hang past the edge. Only a piece whose ink reaches past the edge is
    // measured cluster by cluster.
    const Piece piece = pieceAt(at);
    const double whole = penAfter(piece, at, piece.end, x);
    if (whole > width_ && piece.inkEnd > at &&
        (piece.inkEnd == piece.end || penAfter(piece, at, piece.inkEnd, x) > width_)) {
      // A line breaks inside a word only where Unicode lets it. With no such
      // place, it breaks where it last could before the word, whichever of
      // the word's clusters reaches past the edge: only a line with no place
      // to break at all is cut before that cluster, which must be found.
      if (!breaksInside(at, piece.inkEnd)) {
        const std::size_t wrap = lastWrap(start, at);
        if (wrap > start) {
          last = false;
          return wrap;
        }
      }
      const std::size_t overflow = overflowIn(start, at, piece, x);
      if (overflow > start) {
        last = false;
        return wrapBefore(start, overflow);
      }
      // Else the piece is the line's first cluster, wider than the line: it
      // stands alone.
    }
    x = whole;
    at = piece.end;
  }
  last = true;
  return size;
}

std::size_t TextLayout::endOfShortLine(std::size_t start, bool& last) const {
  const std::u16string_view units = UnitsFrom(text_, start, text_.size() - start);
  const double room = width_ / kShapingRoom;
  double x = 0;
  for (std::size_t at = 0; at < units.size() && x <= room; ++at) {
    const char16_t unit = units[at];
    if (unit == kBreak) {
      last = false;
      return start + at + 1;
    }
    if (unit < u' ' || unit >= kLatinBlocksEnd || (unit >= 0x7F && unit < 0xA0)) return 0;
    x += advances_.unit(unit);
  }
  if (x > room || start + units.size() < text_.size()) return 0;
  last = true;
  return text_.size();
}

TextLayout::Piece TextLayout::pieceAt(std::size_t start) const {
  const std::size_t size = text_.size();
  // Read as one array, the side of the store's gap that holds `start`, as
  // far as it goes, which is most of the time all of the piece; what the
  // array cannot tell, the store does.
  const Side side = SideOf(text_, start);
  const UnitsOf array{side.units};
  const bool toTheEnd = side.base + side.units.size() == size;
  const std::size_t first = start - side.base;
  const auto cluster = [&](std::size_t at) {
    Cluster found{};
    if (at < side.units.size()) found = CommonCluster(array, at, toTheEnd);
    if (!found.known) {
      found = ClusterFrom(text_, side.base + at);
      found.end -= side.base;
    }
    return found;
  };
  bool plain = true;
  std::size_t at = first;
  while (at < first + Advances::kWholeRun && side.base + at < size) {
    const char16_t unit = at < side.units.size() ? side.units[at] : text_.at(side.base + at);
    // Most of most text: an ASCII letter, digit or sign before a unit that
    // does not extend it, then a letter of the BMP with its marks.
    if (unit > u' ' && unit < 0x7F && at + 1 < side.units.size() &&
        side.units[at + 1] < kOwnClusters) {
      ++at;
      continue;
    }
    if (unit == kBreak || IsBlank(unit)) break;
    if (const std::size_t end = LetterEnd(side.units, at)) {
      at = end;
      continue;
    }
    const Cluster found = cluster(at);
    if (found.standsAlone && at > first) break;
    plain = plain && found.asItIs;
    at = found.end;
    if (found.standsAlone) break;
  }
  const std::size_t inkEnd = side.base + at;
  while (at < first + Advances::kWholeRun && side.base + at < size &&
         IsBlank(text_.at(side.base + at))) {
    const bool space = text_.at(side.base + at) == u' ';
    plain = plain && space;
    at = space && at + 1 < side.units.size() && !MayExtend(side.units[at + 1]) ? at + 1
                                                                               : cluster(at).end;
  }
  return {side.base + at, inkEnd, plain && at <= side.units.size()};
}

double TextLayout::penAfter(const Piece& piece, std::size_t from, std::size_t to, double x) const {
  return piece.plain ? advances_.afterPlain(UnitsFrom(text_, from, to - from), x)
                     : advances_.afterRun(text_, from, to, x);
}

std::size_t TextLayout::overflowIn(std::size_t start, std::size_t from, const Piece& piece,
                                   double x) const {
  // Shaped, each cluster's pen is that of the piece so far, set whole;
  // summed item by item, the pen moves on from the cluster before.
  const bool shaped = advances_.shaper() != nullptr;
  double pen = x;
  for (std::size_t at = from; at < piece.inkEnd;) {
    const std::size_t end = ClusterEnd(text_, at);
    pen = shaped ? penAfter(piece, from, end, x) : penAfter(piece, at, end, pen);
    if (pen > width_ && at > start) return at;
    at = end;
  }
  return start;
}

std::size_t TextLayout::wrapBefore(std::size_t start, std::size_t overflow) const {
  const std::size_t wrap = lastWrap(start, overflow);
  // A word too long for the line: as much of it as fits, by whole clusters.
  return wrap > start ? wrap : overflow;
}

bool TextLayout::insideWord(std::size_t at) const {
  if (IsAsciiLetterOrDigit(text_.at(at - 1)) && IsAsciiLetterOrDigit(text_.at(at))) return true;
  return FactsOf(CodePointBefore(text_, at).value).wordLetter &&
         FactsOf(CodePointFrom(text_, at).value).wordLetter;
}

std::size_t TextLayout::lastWrap(std::size_t start, std::size_t from) const {
  for (std::size_t at = from; at > start; at = PreviousClusterBoundary(text_, at)) {
    // Most of a line is passed over here, a code point at a time.
    while (at > start + 1 && insideWord(at)) at = CodePointBefore(text_, at).start;
    if (at == start || !CanWrapBefore(text_, at)) continue;
    if (text_.at(at - 1) != kSoftHyphen || fitsWithHyphen(start, at)) return at;
  }
  return start;
}

bool TextLayout::breaksInside(std::size_t from, std::size_t to) const {
  for (std::size_t at = ClusterEnd(text_, from); at < to; at = ClusterEnd(text_, at))
    if (!insideWord(at) && LineBreakBefore(text_, at) != LineBreak::None) return true;
  return false;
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
