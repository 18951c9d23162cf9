/*
 * Lays out, measures, hit-tests and draws lines of text with Uniscribe. A line is itemized, cut at
 * tabs and shaped, with other fonts for what the box's font lacks, into runs kept in logical
 * order; the runs then get their x in visual order. Cursor placement and drawing take these
 * analyses from one cache keyed by the text, so they agree on the geometry. Unit indexes handed to
 * Uniscribe count from the run's first unit, and x values from the line's left edge. Lines over a
 * length limit are drawn in pieces.
 */
#include "platform/win32/text_line_shaper.h"

#include <algorithm>
#include <cmath>

#include "platform/text/grapheme_clusters.h"

namespace platform::backend {

namespace {

std::size_t Within(std::size_t position, std::size_t start, std::size_t length) {
  // Compares before subtracting because the values are unsigned. With start 10 and length 5,
  // position 7 gives 0, 12 gives 2 and 30 gives 5.
  return std::min(position > start ? position - start : 0, length);
}

}  // namespace

// The device context must already have the box's font selected, since the width of a space and the
// ascent are measured once, here.
TextLineShaper::TextLineShaper(HDC dc, int tabStop) : dc_(dc), tabStop_(tabStop), fallback_(dc) {
  SIZE space{};
  GetTextExtentPoint32W(dc_, L" ", 1, &space);
  spaceWidth_ = space.cx;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  ascent_ = metrics.tmAscent;
}

std::unique_ptr<TextLineShaper::Shaped> TextLineShaper::analyse(std::u16string_view units) {
  if (units.empty()) return nullptr;
  const auto length = static_cast<int>(units.size());
  // A left-to-right paragraph, as the edit control's.
  SCRIPT_CONTROL control{};
  SCRIPT_STATE state{};
  // ScriptItemize() adds a closing item beyond the limit it is told, and refuses a limit below 2.
  // One unit therefore gives 3 entries and a limit of 2. The closing item's position ends the last
  // real one.
  std::vector<SCRIPT_ITEM> items(units.size() + 2);
  int count = 0;
  if (FAILED(ScriptItemize(reinterpret_cast<const WCHAR*>(units.data()), length,
                           static_cast<int>(items.size()) - 1, &control, &state, items.data(),
                           &count)))
    return nullptr;
  auto shaped = std::make_unique<Shaped>();
  for (int item = 0; item < count; ++item) {
    const auto first = static_cast<std::size_t>(items[item].iCharPos);
    const auto last = static_cast<std::size_t>(items[item + 1].iCharPos);
    // A tab is a run of its own, as wide as its stop makes it.
    std::size_t from = first;
    // Goes one past the last unit to flush the text after the last tab. An item of "ab", a tab and
    // "c" is shaped from 0 to 2, gives a tab run at 2, and is shaped from 3 to 4. Empty stretches
    // are ignored by shapeItem().
    for (std::size_t at = first; at <= last; ++at) {
      if (at < last && units[at] != u'\t') continue;
      shapeItem(units, from, at, items[item].a, shaped->runs);
      if (at < last) {
        ShapedRun tab;
        tab.first = at;
        tab.last = at + 1;
        tab.analysis = items[item].a;
        tab.tab = true;
        shaped->runs.push_back(std::move(tab));
      }
      from = at + 1;
    }
  }
  place(*shaped);
  return shaped;
}

void TextLineShaper::shapeItem(std::u16string_view units, std::size_t first, std::size_t last,
                               const SCRIPT_ANALYSIS& analysis, std::vector<ShapedRun>& runs) {
  if (last <= first) return;
  ShapedRun whole;
  const bool shapedInBox = fallback_.shape(units, first, last, analysis, 0, whole);
  // Each grapheme cluster from the box's font when it has every glyph of it
  // (or the cluster composed as one character), else from the first font
  // that has; neighbours of one font are shaped as one.
  struct Piece {
    std::size_t first, last, face;
    bool composed;
  };
  std::vector<Piece> pieces;
  for (std::size_t at = first; at < last;) {
    const std::size_t end = std::min(text::NextClusterBoundary(units, at), last);
    Piece piece{at, end, 0, false};
    if (!shapedInBox || fallback_.lacks(whole, units, at, end)) {
      ShapedRun composed;
      piece.composed = fallback_.shapeComposed(units, at, end, analysis, composed);
      if (!piece.composed)
        piece.face = fallback_.faceFor(units.substr(at, end - at), analysis).value_or(0);
    }
    // Composed clusters stay pieces of their own, as each is shaped separately. Four plain
    // clusters with faces 0, 0, 2, 0 become three pieces.
    if (!pieces.empty() && !piece.composed && !pieces.back().composed &&
        pieces.back().face == piece.face) {
      pieces.back().last = end;
    } else {
      pieces.push_back(piece);
    }
    at = end;
  }
  // The box's font serves the whole stretch, so the first shaping is used as it stands.
  if (shapedInBox && pieces.size() == 1 && pieces.front().face == 0 && !pieces.front().composed) {
    runs.push_back(std::move(whole));
    return;
  }
  for (const Piece& piece : pieces) {
    ShapedRun run;
    if (piece.composed
            ? fallback_.shapeComposed(units, piece.first, piece.last, analysis, run)
            : fallback_.shape(units, piece.first, piece.last, analysis, piece.face, run)) {
      runs.push_back(std::move(run));
      continue;
    }
    // What no font shapes is shown as the box's font shows unknown text.
    SCRIPT_ANALYSIS plain = analysis;
    plain.eScript = SCRIPT_UNDEFINED;
    // If this fails as well, the units get no run, and cursorX() answers with the line's width for
    // them.
    if (fallback_.shape(units, piece.first, piece.last, plain, 0, run))
      runs.push_back(std::move(run));
  }
}

void TextLineShaper::place(Shaped& shaped) const {
  std::vector<BYTE> levels;
  levels.reserve(shaped.runs.size());
  for (const ShapedRun& run : shaped.runs)
    levels.push_back(static_cast<BYTE>(run.analysis.s.uBidiLevel));
  // Levels 0, 1, 1, 0 give the visual order 0, 2, 1, 3. Without a layout the runs stay in logical
  // order.
  std::vector<int> visualToLogical(levels.size());
  if (levels.empty() || FAILED(ScriptLayout(static_cast<int>(levels.size()), levels.data(),
                                            visualToLogical.data(), nullptr))) {
    for (std::size_t at = 0; at < visualToLogical.size(); ++at)
      visualToLogical[at] = static_cast<int>(at);
  }
  int x = 0;
  for (const int logical : visualToLogical) {
    ShapedRun& run = shaped.runs[logical];
    run.x = x;
    // A tab's width depends on where it starts, so it is settled only here. With stops every 40, a
    // tab at x 50 is 30 wide, and one at 80, already on a stop, gets a full 40.
    if (run.tab) run.width = tabStop_ > 0 ? tabStop_ - x % tabStop_ : 0;
    x += run.width;
  }
  shaped.width = x;
}

double TextLineShaper::runWidth(std::u16string_view units) {
  const std::unique_ptr<Shaped> shaped = analyse(units);
  return shaped ? shaped->width : 0;
}

const TextLineShaper::Shaped* TextLineShaper::shaped(const std::u16string& units) {
  if (units.empty()) return nullptr;
  return analyses_.find(units, [&] { return analyse(units); });
}

// The unit must lie inside the run. In a right-to-left run the leading edge is the right-hand one.
// Unit 5 in a run starting at unit 3 and x 40 is asked for as character 2; an offset of 18 then
// gives 58.
int TextLineShaper::edgeOf(const ShapedRun& run, std::size_t unit, bool trailing) {
  // A tab runs left to right in the left-to-right paragraph.
  if (run.tab) return run.x + (trailing ? run.width : 0);
  int x = 0;
  ScriptCPtoX(static_cast<int>(unit - run.first), trailing ? TRUE : FALSE,
              static_cast<int>(run.last - run.first), static_cast<int>(run.glyphs.size()),
              run.clusters.data(), run.attributes.data(), run.advances.data(), &run.analysis, &x);
  return run.x + x;
}

double TextLineShaper::cursorX(std::u16string_view line, std::size_t position, text::LinePlace) {
  units_.assign(line);
  const Shaped* shaping = shaped(units_);
  if (!shaping || shaping->runs.empty()) return 0;
  // A position is the trailing edge of the character before it, as Qt's
  // lines place it; the first one the leading edge of the first character.
  const std::size_t unit = position == 0 ? 0 : std::min(position, line.size()) - 1;
  for (const ShapedRun& run : shaping->runs)
    if (unit >= run.first && unit < run.last) return edgeOf(run, unit, position != 0);
  return shaping->width;
}

std::size_t TextLineShaper::cursorAt(std::u16string_view line, double x, text::LinePlace) {
  units_.assign(line);
  const Shaped* shaping = shaped(units_);
  if (!shaping || shaping->runs.empty()) return 0;
  // Rounding down keeps -0.5 left of the line, as -1; a plain cast would make it 0.
  const auto at = static_cast<int>(std::floor(x));
  // The run under x; left of the line the leftmost, right of it the rightmost.
  const ShapedRun* under = nullptr;
  const ShapedRun* leftmost = nullptr;
  const ShapedRun* rightmost = nullptr;
  for (const ShapedRun& run : shaping->runs) {
    if (!leftmost || run.x < leftmost->x) leftmost = &run;
    // Where runs end at the same x, one with a width is preferred to one without.
    if (!rightmost || run.x + run.width > rightmost->x + rightmost->width ||
        (run.x + run.width == rightmost->x + rightmost->width && run.width > 0))
      rightmost = &run;
    if (at >= run.x && at < run.x + run.width) under = &run;
  }
  const auto clamp = [&](std::size_t position) { return std::min(position, line.size()); };
  if (!under) {
    const bool left = at < leftmost->x;
    const ShapedRun& run = left ? *leftmost : *rightmost;
    const bool rightToLeft = !run.tab && run.analysis.fRTL;
    // The near end of the outermost run decides: its left end is first when it reads left to right
    // and last when it reads right to left, and its right end the other way round.
    return clamp(left != rightToLeft ? run.first : run.last);
  }
  if (under->tab) return clamp(at - under->x < under->width / 2 ? under->first : under->last);
  int character = 0;
  int trailing = 0;
  if (FAILED(ScriptXtoCP(at - under->x, static_cast<int>(under->last - under->first),
                         static_cast<int>(under->glyphs.size()), under->clusters.data(),
                         under->attributes.data(), under->advances.data(), &under->analysis,
                         &character, &trailing)))
    return clamp(under->first);
  // The hit character plus the trailing count is the nearer cursor position: character 2 with
  // trailing 1 gives 3. The clamp keeps the sum within the run.
  const int inside =
      std::clamp(character + trailing, 0, static_cast<int>(under->last - under->first));
  return clamp(under->first + static_cast<std::size_t>(inside));
}

void TextLineShaper::draw(const text::ScreenLine& line, text::Advances& advances,
                          const text::LinePaint& paint) {
  const text::TextBuffer& text = line.text;
  const std::size_t start = line.start;
  const std::size_t end = line.end;
  if (end - start > text::kShapedLineLimit) {
    text::ForEachShownPiece(text, advances, start, end, paint.left, paint.rightEdge,
                            [&](std::size_t from, std::size_t to, double x) {
                              // Selection bounds are positions in the whole text, so they are
                              // handed on unchanged and each piece clips them for itself. The
                              // break's highlight is turned off, or it would appear after every
                              // piece.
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
  // The bounds become offsets in this stretch: with a start of 100 and 20 units, a selection from
  // 90 to 105 becomes 0 to 5.
  const std::u16string units = text::ShapedText(text, start, end);
  drawShaped(units, Within(paint.selectionStart, start, units.size()),
             Within(paint.selectionEnd, start, units.size()), paint);
}

void TextLineShaper::drawShaped(const std::u16string& units, std::size_t selectionStart,
                                std::size_t selectionEnd, const text::LinePaint& paint) {
  const auto left = static_cast<int>(std::lround(paint.left));
  const auto top = static_cast<int>(paint.top);
  const auto bottom = top + static_cast<int>(paint.height);
  const Shaped* shaping = shaped(units);
  if (shaping) {
    // Every font on the box font's baseline, so the lines keep their pitch.
    const UINT align = SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    const int baseline = top + ascent_;
    for (const ShapedRun& run : shaping->runs)
      if (!run.tab) fallback_.draw(run, left + run.x, baseline);
    if (selectionEnd > selectionStart) {
      // The selected part of each run on the highlight, its text drawn again
      // over it in the highlight's colour.
      const COLORREF color = SetTextColor(dc_, GetSysColor(COLOR_HIGHLIGHTTEXT));
      for (const ShapedRun& run : shaping->runs) {
        const std::size_t from = std::max(selectionStart, run.first);
        const std::size_t to = std::min(selectionEnd, run.last);
        if (from >= to) continue;
        // In a right-to-left run the first edge lies to the right of the second, say 60 and 20,
        // hence the min and max below.
        const int a = edgeOf(run, from, false);
        const int b = edgeOf(run, to - 1, true);
        const RECT area{left + std::min(a, b), top, left + std::max(a, b), bottom};
        FillRect(dc_, &area, GetSysColorBrush(COLOR_HIGHLIGHT));
        if (run.tab) continue;
        // The whole run is drawn again under a clip, not just the selected units, so that glyph
        // shapes and joins stay the same at the selection's edges.
        const int saved = SaveDC(dc_);
        IntersectClipRect(dc_, area.left, area.top, area.right, area.bottom);
        fallback_.draw(run, left + run.x, baseline);
        RestoreDC(dc_, saved);
      }
      SetTextColor(dc_, color);
    }
    SetTextAlign(dc_, align);
  }
  if (paint.breakSelected) {
    // An empty line has no analysis, so its selected break is shown at the left edge.
    const int x = left + (shaping ? shaping->width : 0);
    const RECT area{x, top, x + spaceWidth_, bottom};
    FillRect(dc_, &area, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
}

}  // namespace platform::backend
