// Screen lines shaped, measured, hit-tested and drawn by Qt's text layout:
// QTextLayout and QTextLine, which shape with HarfBuzz, reorder right-to-left
// runs and take the glyphs the box's font lacks from the fonts fontconfig
// gives for them, as QPlainTextEdit draws its lines. Each line's layout is
// kept while the line's text is unchanged (they are keyed by it), so a repaint
// or a cursor move shapes nothing again.
//
// Lines keep the view's fixed pitch: each is drawn on the view's baseline
// whatever the fallback fonts' heights, its highlight cut to its row.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text/advances.h"
#include "platform/text/editor_surface.h"
#include "platform/text/line_shaper.h"
#include "platform/text/two_generation_cache.h"

class QPainter;

namespace platform::backend {

// The colours a line is drawn in.
struct LineColors {
  QColor text;
  QColor highlight;
  QColor highlightedText;
};

class TextLineShaper final : public text::LineShaper {
 public:
  TextLineShaper(const QFont& font, double tabStop);

  double runWidth(std::u16string_view units) override;
  std::optional<text::Direction> strongDirection(char32_t codePoint) override;
  double cursorX(std::u16string_view line, std::size_t position, text::LinePlace place) override;
  std::size_t cursorAt(std::u16string_view line, double x, text::LinePlace place) override;

  // Draws the screen line as `paint` says, its baseline `ascent` below
  // paint.top: the text, the selection's highlight at the shaped places and
  // the input method's text at the caret (underlined, pushing the rest
  // aside). The caret itself is the view's.
  void draw(QPainter& painter, const text::ScreenLine& line, text::Advances& advances,
            const text::LinePaint& paint, double ascent, const LineColors& colors);
  // Where the input method's cursor stands on the line [start, end) of a
  // paragraph running in `direction`, with `preedit` shown at `at`, from
  // the line's left edge.
  double preeditCursorX(const text::TextBuffer& text, std::size_t start, std::size_t end,
                        text::LinePlace place, std::size_t at, std::u16string_view preedit,
                        std::size_t cursor);

 private:
  // The line's layout in its paragraph's direction, shaped on first use.
  QTextLayout& shaped(std::u16string_view units, text::Direction direction);
  void drawLong(QPainter& painter, const text::ScreenLine& line, text::Advances& advances,
                const text::LinePaint& paint, double ascent, const LineColors& colors);

  QFont font_;
  QFontMetricsF metrics_;
  double tabStop_;
  double spaceWidth_;
  // Keyed by the direction's letter ("L" or "R") and the line's units.
  text::TwoGenerationCache<QTextLayout> layouts_{text::kShapedGeneration};
  std::u16string key_;
};

}  // namespace platform::backend
