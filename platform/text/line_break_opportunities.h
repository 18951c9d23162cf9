// Where a line may break (UAX #14, rules LB1 to LB31 of the Unicode version
// of the generated tables, with the tailoring of numbers of its section 8.2,
// example 7, which Unicode's own test file uses): between ideographs, after
// a space or a hyphen, after "/" in a URL, after a soft hyphen, never before
// a closing bracket or inside a number.
//
// Every answer reads a bounded neighbourhood of the position: the rules that
// look back over a run (spaces after an opening bracket, the digits of a
// number, regional indicators, combining marks) look at most kLookBack code
// points, past which they no longer apply (indicators pair by their place
// in the text). A wrap also needs a cluster boundary (CanWrapBefore), so it
// never splits what the user sees as one character.
//
// Positions are code units; a valid surrogate pair is never split, a lone
// surrogate reads as a letter (AL), NUL as a combining mark (CM), as LB1 and
// the data say.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/text/text_buffer.h"

namespace platform::text {

enum class LineBreak { None, Allowed, Mandatory };

// Between the code units before and at `position`: never at 0, always
// (Mandatory) at the end.
LineBreak LineBreakBefore(const TextBuffer& text, std::size_t position);
LineBreak LineBreakBefore(std::u16string_view text, std::size_t position);

// A line may wrap at `position`: Unicode allows a break there and it is a
// cluster boundary.
bool CanWrapBefore(const TextBuffer& text, std::size_t position);
// The first position in (position, limit] where a line may wrap, else
// `limit`; `limit` is at most the text's size.
std::size_t NextWrapPoint(const TextBuffer& text, std::size_t position, std::size_t limit);

}  // namespace platform::text
