/*
 * Decides whether a position in UTF-16 text lies between two clusters, and walks from one such
 * boundary to the next or previous. The public functions wrap a string view in UnitsOf, so one set
 * of templates serves it and TextBuffer alike. Boundary settles the text's ends, surrogate pairs
 * and overlong clusters, and leaves the rules on neighbouring code points to RuleBoundary. Nothing
 * is kept between calls: an answer is computed afresh from the units around the position.
 */
#include "platform/text/grapheme_clusters.h"

#include <algorithm>

#include "platform/text/code_points.h"
#include "platform/text/unicode_properties.h"

namespace platform::text {

namespace {

using G = GraphemeClass;

bool IsControl(G g) {
  return g == G::Control || g == G::CR || g == G::LF;
}

// GB11: ExtPict Extend* ZWJ × ExtPict; `zwj` is where the ZWJ starts.
template <typename Units>
bool AfterPictographicAndJoiner(const Units& units, std::size_t zwj) {
  std::size_t at = zwj;
  for (std::size_t step = 0; at > 0 && step < kLookBack; ++step) {
    const CodePointAt before = CodePointBefore(units, at);
    const CodePointProperties properties(before.value);
    if (properties.pictographic()) return true;
    // Only Extend is skipped, so a second ZWJ ends the search.
    if (properties.grapheme() != G::Extend) return false;
    at = before.start;
  }
  return false;
}

// GB12, GB13: regional indicators pair from the start of their run; whether
// the one that starts at `last` ends a pair. A run longer than the look-back
// pairs by its units' place in the text instead.
template <typename Units>
bool EndsIndicatorPair(const Units& units, std::size_t last) {
  std::size_t before = 0;  // indicators before `last`
  std::size_t at = last;
  while (at > 0 &&
         CodePointProperties(CodePointBefore(units, at).value).grapheme() == G::RegionalIndicator) {
    // An indicator takes two units, so last / 2 changes parity at each step along the run and the
    // pairs stay consistent. In a run from 0, last = 256 gives 128, even, no pair ended; last =
    // 258 gives 129, odd, a pair ended.
    if (++before == kLookBack) return (last / 2) % 2 == 1;
    at = CodePointBefore(units, at).start;
  }
  return before % 2 == 1;
}

// Needs 0 < position < size, since it reads the units on both sides; Boundary ensures this. The
// first rule that matches wins, so their order matters.
template <typename Units>
bool RuleBoundary(const Units& units, std::size_t position) {
  const char16_t next = units.at(position);
  const char16_t previous = units.at(position - 1);
  // Between two ASCII units only CR LF joins, so the property lookups are skipped.
  if (next < 0x80 && previous < 0x80) return !(previous == u'\r' && next == u'\n');
  const CodePointAt beforeAt = CodePointBefore(units, position);
  const CodePointProperties before(beforeAt.value);
  const CodePointProperties after(CodePointFrom(units, position).value);
  const G b = before.grapheme();
  const G a = after.grapheme();
  if (b == G::CR && a == G::LF) return false;                              // GB3
  // Stands before GB9, so a combining mark after a line feed starts its own cluster.
  if (IsControl(b) || IsControl(a)) return true;                           // GB4, GB5
  if (b == G::L && (a == G::L || a == G::V || a == G::LV || a == G::LVT))  // GB6
    return false;
  if ((b == G::LV || b == G::V) && (a == G::V || a == G::T)) return false;  // GB7
  if ((b == G::LVT || b == G::T) && a == G::T) return false;                // GB8
  if (a == G::Extend || a == G::ZWJ || a == G::SpacingMark) return false;   // GB9, GB9a
  if (b == G::Prepend) return false;                                        // GB9b
  if (b == G::ZWJ && after.pictographic() && AfterPictographicAndJoiner(units, beforeAt.start))
    return false;  // GB11
  if (b == G::RegionalIndicator && a == G::RegionalIndicator)
    return EndsIndicatorPair(units, beforeAt.start);  // GB12, GB13
  return true;                                        // GB999
}

template <typename Units>
bool Boundary(const Units& units, std::size_t position) {
  if (position == 0 || position >= units.size()) return true;  // GB1, GB2
  if (InsidePair(units, position)) return false;
  if (RuleBoundary(units, position)) return true;
  // A cluster longer than kLongCluster is cut at the next multiple of it.
  if (position % kLongCluster != 0) return false;
  // Asks RuleBoundary, not Boundary, so earlier cuts do not count. A cluster from 0 is cut at 256
  // and 512; one from 300 is not cut at 512, as the scan of 257 to 511 meets 300, but at 768.
  for (std::size_t at = position - kLongCluster + 1; at < position; ++at) {
    if (!InsidePair(units, at) && RuleBoundary(units, at)) return false;
  }
  return true;
}

template <typename Units>
std::size_t Next(const Units& units, std::size_t position) {
  const std::size_t size = units.size();
  if (position >= size) return size;
  // Steps over one code point before asking, so the result always lies past the position.
  std::size_t at = CodePointFrom(units, position).end;
  while (at < size && !Boundary(units, at)) at = CodePointFrom(units, at).end;
  return at;
}

template <typename Units>
std::size_t Previous(const Units& units, std::size_t position) {
  position = std::min(position, units.size());
  if (position == 0) return 0;
  std::size_t at = CodePointBefore(units, position).start;
  while (at > 0 && !Boundary(units, at)) at = CodePointBefore(units, at).start;
  return at;
}

}  // namespace

bool IsClusterBoundary(const TextBuffer& text, std::size_t position) {
  return Boundary(text, position);
}
bool IsClusterBoundary(std::u16string_view text, std::size_t position) {
  return Boundary(UnitsOf{text}, position);
}
std::size_t NextClusterBoundary(const TextBuffer& text, std::size_t position) {
  return Next(text, position);
}
std::size_t NextClusterBoundary(std::u16string_view text, std::size_t position) {
  return Next(UnitsOf{text}, position);
}
std::size_t PreviousClusterBoundary(const TextBuffer& text, std::size_t position) {
  return Previous(text, position);
}
std::size_t PreviousClusterBoundary(std::u16string_view text, std::size_t position) {
  return Previous(UnitsOf{text}, position);
}

std::size_t ClusterStart(const TextBuffer& text, std::size_t position) {
  if (position >= text.size()) return text.size();
  // Inside a cluster no boundary lies between its start and the position, so Previous stops at
  // that start.
  return Boundary(text, position) ? position : Previous(text, position);
}

}  // namespace platform::text
