// Extended grapheme clusters (UAX #29, rules GB1 to GB999, of the Unicode
// version of the generated tables): what a user sees as one character, and so
// what a cursor step, Delete, a selection's end and a wrap never split.
//
// Every answer reads a bounded neighbourhood of the position, never the whole
// line: the rules that look back over a run (an emoji's Extend* ZWJ, the
// parity of regional indicators) look at most kLookBack code points, and a
// cluster is cut at a multiple of kLongCluster units once it is longer than
// that, so the next boundary is at most 2 * kLongCluster units away. Text
// past those limits is not text anyone writes; it is only kept cheap.
//
// Positions are code units; a valid surrogate pair is never split, a lone
// surrogate or a NUL is a code point like any other.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/text/text_buffer.h"

namespace platform::text {

inline constexpr std::size_t kLookBack = 128;
inline constexpr std::size_t kLongCluster = 256;

// True at 0 and at the end.
bool IsClusterBoundary(const TextBuffer& text, std::size_t position);
bool IsClusterBoundary(std::u16string_view text, std::size_t position);
// The first boundary after `position` (the end stays the end).
std::size_t NextClusterBoundary(const TextBuffer& text, std::size_t position);
std::size_t NextClusterBoundary(std::u16string_view text, std::size_t position);
// The last boundary before `position` (0 stays 0).
std::size_t PreviousClusterBoundary(const TextBuffer& text, std::size_t position);
std::size_t PreviousClusterBoundary(std::u16string_view text, std::size_t position);
// The start of the cluster that holds `position`: `position` itself when it
// is a boundary (a position past the end gives the end).
std::size_t ClusterStart(const TextBuffer& text, std::size_t position);

}  // namespace platform::text
