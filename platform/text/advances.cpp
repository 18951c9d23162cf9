/*
 * Computes how far text moves the pen, measuring each thing once and answering from caches
 * afterwards. Single units and surrogate pairs have tables whose blocks are made on first use;
 * longer pieces go through the shaper and are cached by their text. afterRun cuts a run at its
 * tabs and sends each piece down one of these paths, and afterPlain makes the same choice for text
 * already in one array.
 */
#include "platform/text/advances.h"

#include <algorithm>
#include <cmath>

#include "platform/text/line_shaper.h"

namespace platform::text {

namespace {

constexpr int kSpacesPerTab = 8;

// Shaped as it is: no control code (a ZERO WIDTH SPACE is shaped for it), no
// half of a pair (U+FFFD for a lone one; a whole pair is looked at apart).
bool ShapedAsItIs(char16_t unit) {
  return unit >= 0x20 && unit != 0x7F && (unit < 0xD800 || unit > 0xDFFF);
}

}  // namespace

ItemKind KindOf(char16_t unit, bool pair) {
  if (pair) return ItemKind::Glyph;
  if (unit == u'\t') return ItemKind::Tab;
  if (unit < 0x20 || unit == 0x7F) return ItemKind::Invisible;
  if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) return ItemKind::LoneSurrogate;
  return ItemKind::Glyph;
}

// `position` must be above 0: at 0 the subtraction would wrap around.
std::size_t ItemStartBefore(const TextBuffer& text, std::size_t position) {
  if (position >= 2 && IsLowSurrogate(text.at(position - 1)) &&
      IsHighSurrogate(text.at(position - 2)))
    return position - 2;
  return position - 1;
}

Advances::Advances(Measure measure, double tabStop)
    : measure_(std::move(measure)), blocks_(0x10000 >> kBlockBits), tabStop_(tabStop) {
  // Measures a space through the cache, so measure_ and blocks_ must be set up by now. With spaces
  // 4 wide, tabs stop every 32.
  if (tabStop_ <= 0) tabStop_ = kSpacesPerTab * unit(u' ');
}

// The lambda and shaper_ both refer to the caller's shaper, which must outlive this object.
Advances::Advances(LineShaper& shaper, double tabStop)
    : Advances([&shaper](std::u16string_view units) { return shaper.runWidth(units); }, tabStop) {
  shaper_ = &shaper;
}

double Advances::afterItems(const TextBuffer& text, std::size_t from, std::size_t to, double x) {
  for (std::size_t at = from; at < to;) {
    const std::size_t length = ItemLength(text, at);
    x = after(text, at, length, x);
    at += length;
  }
  return x;
}

double Advances::afterRun(const TextBuffer& text, std::size_t from, std::size_t to, double x) {
  if (!shaper_ || to - from > kWholeRun) return afterItems(text, from, to, x);
  for (std::size_t piece = from; piece < to;) {
    std::size_t end = piece;
    bool plain = true;
    for (; end < to; ++end) {
      const char16_t unit = text.at(end);
      if (unit == u'\t') break;
      if (ShapedAsItIs(unit)) continue;
      if (IsHighSurrogate(unit) && end + 1 < to && IsLowSurrogate(text.at(end + 1))) {
        ++end;
        continue;
      }
      // A control code or a lone surrogate: the piece goes on, but its key must be the text as
      // shaped, not the stored units.
      plain = false;
    }
    if (end > piece) {
      // A piece of one item takes its width from the unit or pair tables, so the word cache holds
      // only longer pieces.
      x = end - piece == ItemLength(text, piece) ? after(text, piece, end - piece, x)
                                                 : x + wordWidth(text, piece, end, plain);
    }
    if (end < to) {
      // The scan stops short of `to` only at a tab, so unit `end` is one.
      x = afterTab(x);
      ++end;
    }
    piece = end;
  }
  return x;
}

double Advances::wordWidth(const TextBuffer& text, std::size_t from, std::size_t to, bool plain) {
  const std::u16string_view before = text.firstPart();
  std::u16string_view word;
  if (plain && to <= before.size()) {
    word = before.substr(from, to - from);
  } else if (plain && from >= before.size()) {
    word = text.secondPart().substr(from - before.size(), to - from);
  } else {
    // The piece straddles the store's gap or needs substitutions, so it is built in word_, a
    // buffer reused by each such call.
    word_.clear();
    AppendShapedText(text, from, to, word_);
    word = word_;
  }
  return wordWidth(word);
}

double Advances::afterPlain(std::u16string_view units, double x) {
  const bool onePair = units.size() == 2 && IsHighSurrogate(units[0]);
  // The same limits as in afterRun, so that both give one width for the same text.
  if (shaper_ && units.size() <= kWholeRun && units.size() > 1 && !onePair)
    return x + wordWidth(units);
  for (std::size_t at = 0; at < units.size(); ++at) {
    if (IsHighSurrogate(units[at]) && at + 1 < units.size()) {
      x += pair(units[at], units[at + 1]);
      ++at;
    } else {
      x += unit(units[at]);
    }
  }
  return x;
}

double Advances::wordWidth(std::u16string_view word) {
  double width = words_.find(word);
  // A negative width means the word is not cached yet.
  if (width < 0) {
    width = shaper_->runWidth(word);
    words_.add(word, width);
  }
  return width;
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
      // Returned from the float slot, so the first call gives the same rounded width as later
      // ones.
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
  // The offset past U+FFFF, not the code point itself: D83D DE00 gives 0xF600, so block 0xF6, slot
  // 0.
  const char32_t code = ((char32_t(high) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
  if (pairBlocks_.empty()) pairBlocks_.resize(0x100000 >> kBlockBits);
  std::unique_ptr<double[]>& block = pairBlocks_[code >> kBlockBits];
  if (!block) {
    block = std::make_unique<double[]>(kBlockMask + 1);
    std::fill_n(block.get(), kBlockMask + 1, -1.0);
  }
  double& width = block[code & kBlockMask];
  if (width < 0) {
    const char16_t units[] = {high, low};
    width = measure_(std::u16string_view(units, 2));
  }
  return width;
}

double Advances::afterTab(double x) const {
  // The floor plus one moves a pen already on a stop to the next: with stops every 32, 10 goes to
  // 32 and 32 to 64. A zero tab stop, left when spaces measure zero, keeps x and avoids the
  // division.
  return tabStop_ > 0 ? (std::floor(x / tabStop_) + 1) * tabStop_ : x;
}

}  // namespace platform::text
