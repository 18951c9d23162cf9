// The screen lines of a text by the wrapping rule alone, for holding the
// incremental layout against: a line takes clusters while they fit; blanks
// (space, tab) always fit, hanging past the edge; an LF ends its line after
// it; when a cluster does not fit, the line ends at its last break
// opportunity (Unicode's, from the core's rules, a soft hyphen's "-" fitting
// too), or, with none, before that cluster (a line holds at least one). Widths: "W" and a pair 2, control codes 0, a tab up to the
// next multiple of 8, anything else 1 (what the fuzz target measures).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace model {

// The width of the item at `at` (`length` units) with the pen at `x`.
double ItemWidth(std::u16string_view text, std::size_t at, std::size_t length, double x);
std::size_t ItemLength(std::u16string_view text, std::size_t at);
// The start of every screen line, at `width` (zero or less: lines of text).
std::vector<std::size_t> LineStarts(std::u16string_view text, double width);
// The pen at `position`, from the start of the line that starts at `start`.
double PenAt(std::u16string_view text, std::size_t start, std::size_t position);

}  // namespace model
