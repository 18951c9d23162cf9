// How far each item of text moves the pen: a cache of advance widths per code
// unit and per surrogate pair, filled on first use from a measuring function
// the toolkit supplies, and of words measured whole (shaped: joined, kerned,
// from fallback fonts) when the toolkit gives a LineShaper. The rules that do not come from the
// font live here too, so that laying out and painting agree: a tab moves to the next tab stop, line
// breaks and other control codes take no room, a lone surrogate is as wide as U+FFFD (which is what
// is painted for it).
//
// It neither paints nor knows fonts; widths are in the toolkit's units.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/text_buffer.h"
#include "platform/text/word_widths.h"

namespace platform::text {

class LineShaper;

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
  // Every run is the sum of its items, each measured alone. Tab stops every
  // `tabStop` (in the measure's units); zero or less: every eight spaces.
  explicit Advances(Measure measure, double tabStop = 0);
  // Items and words measured by the shaper; xOf and positionAt of the layout
  // ask it too.
  explicit Advances(LineShaper& shaper, double tabStop = 0);
  LineShaper* shaper() const { return shaper_; }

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
  // The pen after units [from, to) from `x`, a run that starts and ends at
  // item boundaries and holds no break: tabs go to their stops, the pieces
  // between them are measured whole (a word kerned, joined and shaped as on
  // screen, cached by its text) or, with no shaper or past kWholeRun units,
  // item by item.
  double afterRun(const TextBuffer& text, std::size_t from, std::size_t to, double x);
  // The same for a run read as one array and shaped as it is (no tab, no
  // control code, no lone surrogate): what afterRun gives for it, without
  // reading the store again.
  double afterPlain(std::u16string_view units, double x);
  static constexpr std::size_t kWholeRun = 64;

 private:
  double afterItems(const TextBuffer& text, std::size_t from, std::size_t to, double x);
  // The shaped width of [from, to), which holds neither a tab nor a break;
  // `plain`: each of its units is shaped as it is, so the store's own units
  // are the key when they lie on one side of its gap.
  double wordWidth(const TextBuffer& text, std::size_t from, std::size_t to, bool plain);
  double wordWidth(std::u16string_view word);
  double afterTab(double x) const;
  double measureUnit(char16_t unit);

  // Widths by code unit in blocks of 256, made when a unit of one is first
  // measured (a text in one script touches few); negative: not measured yet.
  static constexpr int kBlockBits = 8;
  static constexpr unsigned kBlockMask = (1u << kBlockBits) - 1;
  Measure measure_;
  LineShaper* shaper_ = nullptr;
  std::vector<std::unique_ptr<float[]>> blocks_;
  // Widths by code point beyond the BMP, in blocks of 256 as the units.
  std::vector<std::unique_ptr<double[]>> pairBlocks_;
  WordWidths words_;
  std::u16string word_;  // a word's shaped text, when it is not the store's
  double tabStop_;
};

}  // namespace platform::text
