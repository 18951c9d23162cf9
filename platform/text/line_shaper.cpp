/*
 * Turns a range of the buffer into the string a shaper measures and draws, going item by item and
 * swapping what must not reach the shaper raw for a visible or zero-width substitute.
 */
#include "platform/text/line_shaper.h"

#include "platform/text/advances.h"
#include "platform/text/line_breaks.h"

namespace platform::text {

namespace {

constexpr char16_t kSoftHyphen = u'\u00AD';
constexpr char16_t kZeroWidthSpace = u'\u200B';

}  // namespace

void AppendShapedText(const TextBuffer& text, std::size_t start, std::size_t end,
                      std::u16string& out) {
  // The test for an empty range comes first, since with both ends at 0 the index end - 1 would
  // wrap around.
  if (end > start && text.at(end - 1) == kBreak) --end;
  for (std::size_t at = start; at < end;) {
    const std::size_t length = ItemLength(text, at);
    const char16_t unit = text.at(at);
    switch (KindOf(unit, length == 2)) {
      case ItemKind::Glyph:
        out += unit;
        if (length == 2) out += text.at(at + 1);
        break;
      case ItemKind::Tab:
        out += unit;
        break;
      case ItemKind::Invisible:
        out += kZeroWidthSpace;
        break;
      case ItemKind::LoneSurrogate:
        out += kReplacement;
        break;
    }
    at += length;
  }
}

void AppendShapedLine(const TextBuffer& text, std::size_t start, std::size_t end,
                      std::u16string& out) {
  AppendShapedText(text, start, end, out);
  // A line closed by a break did not wrap, so its soft hyphen stays as it is. The LF must be
  // looked for again, because AppendShapedText dropped it only from its own copy of `end`.
  if (end > start && text.at(end - 1) == kBreak) return;
  const bool wrapped = end < text.size();
  if (wrapped && !out.empty() && out.back() == kSoftHyphen) out.back() = u'-';
}

std::u16string ShapedText(const TextBuffer& text, std::size_t start, std::size_t end) {
  std::u16string out;
  out.reserve(end - start);
  AppendShapedLine(text, start, end, out);
  return out;
}

}  // namespace platform::text
