// How far each item of text moves the pen: a cache of advance widths per code
// unit and per surrogate pair, filled on first use from a measuring function
// the toolkit supplies. The rules that do not come from the font live here
// too, so that laying out and painting agree: a tab moves to the next tab
// stop, line breaks and other control codes take no room, a lone surrogate is
// as wide as U+FFFD (which is what is painted for it).
//
// It neither paints nor knows fonts; widths are in the toolkit's units.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/text_buffer.h"

namespace platform::text {

// What is painted, and measured, for a lone surrogate.
inline constexpr char16_t kReplacement = u'\uFFFD';

// What one item (a code unit, or a surrogate pair as one) is, for painting.
enum class ItemKind { Glyph, Tab, Invisible, LoneSurrogate };

ItemKind KindOf(char16_t unit, bool pair);
inline bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}
// Units in the item at `position`: 2 for a surrogate pair, else 1.
inline std::size_t ItemLength(const TextBuffer& text, std::size_t position) {
  return IsHighSurrogate(text.at(position)) && position + 1 < text.size() &&
                 IsLowSurrogate(text.at(position + 1))
             ? 2
             : 1;
}
// Where the item that ends at `position` starts.
std::size_t ItemStartBefore(const TextBuffer& text, std::size_t position);

class Advances {
 public:
  using Measure = std::function<double(std::u16string_view)>;
  // Tab stops every `tabStop` (in the measure's units); zero or less: every
  // eight spaces.
  explicit Advances(Measure measure, double tabStop = 0);

  // The pen after the item at `position` (of `length` units), from `x`.
  double after(const TextBuffer& text, std::size_t position, std::size_t length, double x) {
    const char16_t first = text.at(position);
    if (length == 2) return x + pair(first, text.at(position + 1));
    if (first == u'\t') return afterTab(x);
    return x + unit(first);
  }
  double unit(char16_t unit) {
    const float* block = blocks_[unit >> kBlockBits].get();
    const float width = block ? block[unit & kBlockMask] : -1.0f;
    return width >= 0 ? width : measureUnit(unit);
  }
  double pair(char16_t high, char16_t low);
  double tabStop() const { return tabStop_; }

 private:
  double afterTab(double x) const;
  double measureUnit(char16_t unit);

  // Widths by code unit in blocks of 256, made when a unit of one is first
  // measured (a text in one script touches few); negative: not measured yet.
  static constexpr int kBlockBits = 8;
  static constexpr unsigned kBlockMask = (1u << kBlockBits) - 1;
  Measure measure_;
  std::vector<std::unique_ptr<float[]>> blocks_;
  std::unordered_map<char32_t, double> pairs_;
  double tabStop_;
};

}  // namespace platform::text
