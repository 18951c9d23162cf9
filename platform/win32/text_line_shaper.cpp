#include "platform/win32/text_line_shaper.h"

#include <algorithm>
#include <cmath>

namespace platform::backend {

namespace {

constexpr std::size_t kGeneration = 256;

std::size_t Within(std::size_t position, std::size_t start, std::size_t length) {
  return std::min(position > start ? position - start : 0, length);
}

}  // namespace

void TextLineShaper::Free::operator()(SCRIPT_STRING_ANALYSIS* analysis) const {
  ScriptStringFree(analysis);
  delete analysis;
}

TextLineShaper::TextLineShaper(HDC dc, int tabStop) : dc_(dc), tabStop_(tabStop) {
  SIZE space{};
  GetTextExtentPoint32W(dc_, L" ", 1, &space);
  spaceWidth_ = space.cx;
}

TextLineShaper::Analysis TextLineShaper::analyse(std::u16string_view units) const {
  if (units.empty()) return nullptr;
  int tabStop = tabStop_;
  // A scale of 4: the stop is in device units.
  SCRIPT_TABDEF tabs{1, 4, &tabStop, 0};
  Analysis analysis(new SCRIPT_STRING_ANALYSIS{});
  const auto length = static_cast<int>(units.size());
  // Glyphs, positions and fallback fonts; tabs to their stops; East Asian
  // text from the fonts linked to the box's font.
  const HRESULT result =
      ScriptStringAnalyse(dc_, units.data(), length, length * 3 / 2 + 16, -1,
                          SSA_GLYPHS | SSA_FALLBACK | SSA_LINK | SSA_TAB, 0, nullptr, nullptr,
                          nullptr, &tabs, nullptr, analysis.get());
  if (FAILED(result)) {
    delete analysis.release();
    return nullptr;
  }
  return analysis;
}

double TextLineShaper::runWidth(std::u16string_view units) {
  const Analysis analysis = analyse(units);
  if (!analysis) return 0;
  const SIZE* size = ScriptString_pSize(*analysis);
  return size ? size->cx : 0;
}

SCRIPT_STRING_ANALYSIS TextLineShaper::shaped(const std::u16string& units) {
  if (units.empty()) return nullptr;
  if (const auto found = current_.find(units); found != current_.end()) return *found->second;
  if (current_.size() >= kGeneration) {
    older_ = std::move(current_);
    current_.clear();
  }
  Analysis analysis;
  if (auto found = older_.find(units); found != older_.end()) {
    analysis = std::move(found->second);
    older_.erase(found);
  } else {
    analysis = analyse(units);
  }
  if (!analysis) return nullptr;
  const SCRIPT_STRING_ANALYSIS kept = *analysis;
  current_.emplace(units, std::move(analysis));
  return kept;
}

double TextLineShaper::cursorX(std::u16string_view line, std::size_t position) {
  units_.assign(line);
  const SCRIPT_STRING_ANALYSIS analysis = shaped(units_);
  if (!analysis) return 0;
  // A position is the trailing edge of the character before it, as Qt's
  // lines place it; the first one the leading edge of the first character.
  int x = 0;
  if (position == 0) {
    ScriptStringCPtoX(analysis, 0, FALSE, &x);
  } else {
    ScriptStringCPtoX(analysis, static_cast<int>(std::min(position, line.size()) - 1), TRUE, &x);
  }
  return x;
}

std::size_t TextLineShaper::cursorAt(std::u16string_view line, double x) {
  units_.assign(line);
  const SCRIPT_STRING_ANALYSIS analysis = shaped(units_);
  if (!analysis) return 0;
  int character = 0;
  int trailing = 0;
  if (FAILED(ScriptStringXtoCP(analysis, static_cast<int>(std::floor(x)), &character, &trailing)))
    return 0;
  const int position = character + trailing;
  return static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(line.size())));
}

void TextLineShaper::draw(const text::ScreenLine& line, text::Advances& advances,
                          const text::LinePaint& paint) {
  const text::TextBuffer& text = line.text;
  const std::size_t start = line.start;
  const std::size_t end = line.end;
  if (end - start > text::kShapedLineLimit) {
    text::ForEachShownPiece(text, advances, start, end, paint.left, paint.rightEdge,
                            [&](std::size_t from, std::size_t to, double x) {
                              text::LinePaint piece = paint;
                              piece.left = paint.left + x;
                              piece.breakSelected = false;
                              draw({text, line.layout, line.index, from, to}, advances, piece);
                            });
    if (paint.breakSelected) {
      double x = 0;
      for (std::size_t at = start; at + 1 < end;) {
        const std::size_t length = text::ItemLength(text, at);
        x = advances.after(text, at, length, x);
        at += length;
      }
      const RECT area{static_cast<LONG>(std::lround(paint.left + x)), static_cast<LONG>(paint.top),
                      static_cast<LONG>(std::lround(paint.left + x)) + spaceWidth_,
                      static_cast<LONG>(paint.top + paint.height)};
      FillRect(dc_, &area, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    return;
  }
  const std::u16string units = text::ShapedText(text, start, end);
  drawShaped(units, Within(paint.selectionStart, start, units.size()),
             Within(paint.selectionEnd, start, units.size()), paint);
}

void TextLineShaper::drawShaped(const std::u16string& units, std::size_t selectionStart,
                                std::size_t selectionEnd, const text::LinePaint& paint) {
  const auto left = static_cast<int>(std::lround(paint.left));
  const auto top = static_cast<int>(paint.top);
  const SCRIPT_STRING_ANALYSIS analysis = shaped(units);
  if (analysis) {
    // No selection: ScriptStringOut takes an empty range as none.
    ScriptStringOut(analysis, left, top, 0, nullptr, static_cast<int>(selectionStart),
                    static_cast<int>(selectionEnd), FALSE);
  }
  if (paint.breakSelected) {
    const SIZE* size = analysis ? ScriptString_pSize(analysis) : nullptr;
    const int x = left + (size ? size->cx : 0);
    const RECT area{x, top, x + spaceWidth_, top + static_cast<int>(paint.height)};
    FillRect(dc_, &area, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
}

}  // namespace platform::backend
