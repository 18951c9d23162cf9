/*
 * Finds the screen lines of a text by measuring each one from its start, keeping nothing between
 * lines. LineStarts calls LineEnd again and again, each time from where the previous line ended,
 * until the last line is reported. LineEnd and PenAt both add up ItemWidth, passing it the pen so
 * far because a tab's width depends on it.
 */
#include "reference_wrap.h"

#include <cmath>

#include "platform/text/grapheme_clusters.h"
#include "platform/text/line_break_opportunities.h"

namespace model {

namespace {

bool IsBlank(char16_t unit) {
  return unit == u' ' || unit == u'\t';
}

// Where the line that starts at `start` ends (the next one's start), or
// text.size() when it is the last.
std::size_t LineEnd(std::u16string_view text, std::size_t start, double width, bool& last) {
  double x = 0;
  // Equal to `start` means that no break opportunity has been found yet.
  std::size_t lastOpportunity = start;
  for (std::size_t at = start; at < text.size();) {
    if (text[at] == u'\n') {
      last = false;
      return at + 1;
    }
    // A break before this cluster, its soft hyphen's "-" fitting.
    if (at > start &&
        platform::text::LineBreakBefore(text, at) != platform::text::LineBreak::None &&
        (text[at - 1] != u'\u00AD' || x + 1 <= width))
      lastOpportunity = at;
    const std::size_t end = platform::text::NextClusterBoundary(text, at);
    double after = x;
    for (std::size_t item = at; item < end; item += ItemLength(text, item))
      after += ItemWidth(text, item, ItemLength(text, item), after);
    // Requiring at > start puts at least one cluster on a line, so LineStarts advances even when
    // the width is below one cluster. For "aa bb" at width 4, the last "b" would reach 5, and the
    // line ends at 3, after the blank.
    if (!IsBlank(text[at]) && width > 0 && after > width && at > start) {
      last = false;
      return lastOpportunity > start ? lastOpportunity : at;
    }
    x = after;
    at = end;
  }
  last = true;
  return text.size();
}

}  // namespace

std::size_t ItemLength(std::u16string_view text, std::size_t at) {
  const bool pair = at + 1 < text.size() && text[at] >= 0xD800 && text[at] <= 0xDBFF &&
                    text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
  return pair ? 2 : 1;
}

double ItemWidth(std::u16string_view text, std::size_t at, std::size_t length, double x) {
  const char16_t unit = text[at];
  if (length == 2 || unit == u'W') return 2;
  // With the pen at 3 a tab is 5 wide; at 8 it is a full 8.
  if (unit == u'\t') return (std::floor(x / 8) + 1) * 8 - x;
  if (unit < 0x20 || unit == 0x7F) return 0;
  return 1;
}

std::vector<std::size_t> LineStarts(std::u16string_view text, double width) {
  // An empty text still has one line, and "a\n" gives 0 and 2, the second line being empty.
  std::vector<std::size_t> starts = {0};
  bool last = false;
  for (std::size_t start = 0;;) {
    start = LineEnd(text, start, width, last);
    if (last) return starts;
    starts.push_back(start);
  }
}

double PenAt(std::u16string_view text, std::size_t start, std::size_t position) {
  double x = 0;
  for (std::size_t at = start; at < position;) {
    const std::size_t length = ItemLength(text, at);
    x += ItemWidth(text, at, length, x);
    at += length;
  }
  return x;
}

}  // namespace model
