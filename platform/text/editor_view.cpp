// Editor: the view's side: the scroll position and its bars, what each
// visible line paints, the caret, and points turned into positions. Every
// x of a position is the layout's (TextLayout::xOf and positionAt), the
// same that the drawing of a line uses.
#include <algorithm>
#include <cmath>

#include "platform/text/cursor_moves.h"
#include "platform/text/editor.h"
#include "platform/text/line_breaks.h"

namespace platform::text {

namespace {

// What one idle slice lays out of a long text that is not on screen.
constexpr std::size_t kIdleSlice = 1 << 18;

}  // namespace

std::size_t Editor::visibleLines() const {
  return std::max<std::size_t>(1, static_cast<std::size_t>(viewHeight_ / font_.lineHeight));
}

ScreenLine Editor::screenLine(std::size_t line) {
  const std::size_t start = layout_->lineStart(line);
  return {editing_.text(), *layout_, line, start, layout_->lineEnd(line)};
}

std::size_t Editor::positionAt(double x, double y) {
  const auto row = static_cast<std::ptrdiff_t>(std::floor(y / font_.lineHeight));
  return PositionOnLine(editing_, *layout_, static_cast<std::ptrdiff_t>(topLine_) + row,
                        x + scrollX_);
}

void Editor::clampScroll() {
  const std::size_t shown = visibleLines();
  // A full view below the top line: nothing to do. Otherwise the layout has
  // reached the text's end, and the last lines fill the view.
  if (topLine_ == 0 || layout_->hasLine(topLine_ + shown - 1)) return;
  const std::size_t count = layout_->lineCount();
  topLine_ = count > shown ? count - shown : 0;
}

void Editor::scrollTo(std::ptrdiff_t line) {
  const auto count = static_cast<std::ptrdiff_t>(layout_->lineCount());
  const auto last = std::max<std::ptrdiff_t>(0, count - std::ptrdiff_t(visibleLines()));
  const auto top = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(line, 0, last));
  if (top == topLine_) return updateScrollBars();
  topLine_ = top;
  updateScrollBars();
  placeCaret();
  repaintChanged();
}

void Editor::scrollSidewaysTo(double x) {
  const double top = std::max(0.0, std::max(widest_, scrollX_ + viewWidth_) - viewWidth_);
  const double to = std::clamp(x, 0.0, top);
  if (to == scrollX_) return;
  scrollX_ = to;
  updateScrollBars();
  placeCaret();
  repaintChanged();
}

void Editor::ensureCursorVisible() {
  const std::size_t line = layout_->lineOf(editing_.cursor());
  const std::size_t shown = visibleLines();
  if (line < topLine_) {
    topLine_ = line;
  } else if (line >= topLine_ + shown) {
    topLine_ = line + 1 - shown;
  }
  if (textWidth() <= 0 && viewWidth_ > 0) {
    const double x = layout_->xOf(line, editing_.cursor());
    widest_ = std::max(widest_, x + caretWidth_);
    // A third of the view at a time, as the system's edit control does.
    const double step = std::floor(viewWidth_ / 3);
    if (x < scrollX_) scrollX_ = std::max(0.0, x - step);
    if (x + caretWidth_ > scrollX_ + viewWidth_) scrollX_ = x + caretWidth_ - viewWidth_ + step;
  }
  updateScrollBars();
}

void Editor::updateScrollBars() {
  surface_.setScrollBars({.top = topLine_,
                          .lines = layout_->lineCount(),
                          .page = visibleLines(),
                          .x = scrollX_,
                          .width = std::max(widest_, scrollX_ + viewWidth_),
                          .pageWidth = viewWidth_});
  surface_.setIdleLayout(!layout_->complete());
}

void Editor::continueLayout() {
  layout_->layOutSome(kIdleSlice);
  clampScroll();
  updateScrollBars();
}

Rect Editor::caretRect() {
  const std::size_t line = layout_->lineOf(editing_.cursor());
  double x = layout_->xOf(line, editing_.cursor()) - scrollX_;
  // Blanks hang past a wrapped line's edge; the caret stays inside the view.
  if (textWidth() > 0) x = std::min(x, viewWidth_ - caretWidth_);
  const double row = static_cast<double>(line) - static_cast<double>(topLine_);
  const double height = font_.caretHeight > 0 ? font_.caretHeight : font_.lineHeight;
  return {std::max(0.0, x), row * font_.lineHeight, caretWidth_, height};
}

void Editor::placeCaret() {
  const Rect caret = caretRect();
  // Off the view when its line is scrolled away.
  const bool shown = caret.y >= 0 && caret.y < viewHeight_;
  surface_.placeCaret(caret, shown);
}

LinePaint Editor::linePaint(std::size_t row, const ScreenLine& line, std::size_t caretLine) {
  const std::size_t caret = dropAt_ ? *dropAt_ : editing_.cursor();
  std::size_t from = std::max(line.start, editing_.selectionStart());
  std::size_t to = std::min(line.end, editing_.selectionEnd());
  if (from >= to) from = to = line.start;
  const bool breakSelected = to > from && to == line.end && line.text.at(to - 1) == kBreak;
  const bool caretHere = line.index == caretLine;
  return {.left = -scrollX_,
          .top = static_cast<double>(row) * font_.lineHeight,
          .height = font_.lineHeight,
          .rightEdge = viewWidth_,
          .selectionStart = from,
          .selectionEnd = to,
          .breakSelected = breakSelected,
          .caret = caretHere ? std::optional(caret) : std::nullopt,
          .preedit = caretHere ? std::u16string_view(preedit_) : u"",
          .preeditCursor = preeditCursor_};
}

void Editor::paint(double top, double bottom) {
  // From the row above: glyphs taller than the line (marks, fallback fonts)
  // reach into the next row, and a repaint of that row alone draws them as
  // a repaint of everything does. The row below is reached by `last`.
  const double above = std::floor(top / font_.lineHeight) - 1;
  const auto first = static_cast<std::size_t>(std::max(0.0, above));
  const auto last = static_cast<std::size_t>(std::max(0.0, std::ceil(bottom / font_.lineHeight)));
  const std::size_t caretLine = layout_->lineOf(dropAt_ ? *dropAt_ : editing_.cursor());
  for (std::size_t row = first; row <= last; ++row) {
    const std::size_t index = topLine_ + row;
    if (!layout_->hasLine(index)) break;
    const ScreenLine line = screenLine(index);
    surface_.paintLine(line, linePaint(row, line, caretLine));
  }
}

std::vector<Editor::ShownRow> Editor::shownRows() {
  const std::size_t caretLine = layout_->lineOf(dropAt_ ? *dropAt_ : editing_.cursor());
  std::vector<ShownRow> rows(visibleLines() + 1);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::size_t index = topLine_ + row;
    if (!layout_->hasLine(index)) break;
    const ScreenLine line = screenLine(index);
    const LinePaint paint = linePaint(row, line, caretLine);
    rows[row] = {.hasLine = true,
                 .start = line.start,
                 .end = line.end,
                 .selectionStart = paint.selectionStart,
                 .selectionEnd = paint.selectionEnd,
                 .breakSelected = paint.breakSelected,
                 .caret = paint.caret,
                 .direction = layout_->directionOf(index)};
  }
  return rows;
}

void Editor::shiftShownRows(const Change& change) {
  const std::size_t from = change.position;
  const std::size_t to = change.position + change.removed.size();
  const auto shift = [&](std::size_t& position, bool after) {
    if (position > to || (position == to && !after))
      position = position - change.removed.size() + change.inserted;
  };
  for (ShownRow& row : shown_.rows) {
    if (!row.hasLine) continue;
    // Units removed from the row or inserted inside it (or into an empty
    // one) change what it shows even where its ends stay.
    const bool touched = (from < row.end && to >= row.start) || row.start == row.end;
    if (touched) row.edited = true;
    // Units inserted at a row's end may have joined it: its end stays, so
    // that the row is repainted if they did.
    shift(row.start, false);
    shift(row.end, true);
    shift(row.selectionStart, false);
    shift(row.selectionEnd, false);
    if (row.caret) shift(*row.caret, false);
  }
}

void Editor::repaintChanged() {
  std::vector<ShownRow> rows = shownRows();
  const bool all = repaintAll_ || shown_.topLine != topLine_ || shown_.scrollX != scrollX_ ||
                   shown_.rows.size() != rows.size();
  const bool preeditChanged = shown_.preedit != preedit_ || shown_.preeditCursor != preeditCursor_;
  if (all) {
    surface_.invalidate();
  } else {
    // Each run of changed rows at once; the preedit is drawn on the caret's row.
    const auto changed = [&](std::size_t row) {
      const ShownRow& was = shown_.rows[row];
      const ShownRow& now = rows[row];
      return was != now || (preeditChanged && (was.caret || now.caret));
    };
    for (std::size_t row = 0; row < rows.size(); ++row) {
      if (!changed(row)) continue;
      const std::size_t first = row;
      while (row + 1 < rows.size() && changed(row + 1)) ++row;
      surface_.invalidateRows(first, row);
    }
  }
  repaintAll_ = false;
  shown_.topLine = topLine_;
  shown_.scrollX = scrollX_;
  if (preeditChanged) shown_.preedit = preedit_;
  shown_.preeditCursor = preeditCursor_;
  shown_.rows = std::move(rows);
}

}  // namespace platform::text
