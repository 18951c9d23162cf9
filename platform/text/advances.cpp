#include "platform/text/advances.h"

#include <algorithm>
#include <cmath>

namespace platform::text {

namespace {
constexpr int kSpacesPerTab = 8;
}  // namespace

ItemKind KindOf(char16_t unit, bool pair) {
  if (pair) return ItemKind::Glyph;
  if (unit == u'\t') return ItemKind::Tab;
  if (unit < 0x20 || unit == 0x7F) return ItemKind::Invisible;
  if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) return ItemKind::LoneSurrogate;
  return ItemKind::Glyph;
}

std::size_t ItemStartBefore(const TextBuffer& text, std::size_t position) {
  if (position >= 2 && IsLowSurrogate(text.at(position - 1)) &&
      IsHighSurrogate(text.at(position - 2)))
    return position - 2;
  return position - 1;
}

Advances::Advances(Measure measure, double tabStop)
    : measure_(std::move(measure)), blocks_(0x10000 >> kBlockBits), tabStop_(tabStop) {
  if (tabStop_ <= 0) tabStop_ = kSpacesPerTab * unit(u' ');
}

double Advances::measureUnit(char16_t unit) {
  std::unique_ptr<float[]>& block = blocks_[unit >> kBlockBits];
  if (!block) {
    block = std::make_unique<float[]>(kBlockMask + 1);
    std::fill_n(block.get(), kBlockMask + 1, -1.0f);
  }
  float& width = block[unit & kBlockMask];
  switch (KindOf(unit, false)) {
    case ItemKind::Glyph:
      width = static_cast<float>(measure_(std::u16string_view(&unit, 1)));
      break;
    case ItemKind::LoneSurrogate:
      width = static_cast<float>(measure_(std::u16string_view(&kReplacement, 1)));
      break;
    default:
      width = 0;
  }
  return width;
}

double Advances::pair(char16_t high, char16_t low) {
  const char32_t code = 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
  auto found = pairs_.find(code);
  if (found == pairs_.end()) {
    const char16_t units[] = {high, low};
    found = pairs_.emplace(code, measure_(std::u16string_view(units, 2))).first;
  }
  return found->second;
}

double Advances::afterTab(double x) const {
  return tabStop_ > 0 ? (std::floor(x / tabStop_) + 1) * tabStop_ : x;
}

}  // namespace platform::text
