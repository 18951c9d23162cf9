// Screen lines shaped, measured, hit-tested and drawn by Uniscribe
// (ScriptItemize, ScriptLayout, ScriptShape, ScriptPlace, ScriptCPtoX,
// ScriptXtoCP, ScriptTextOut): shaping and joining, bidirectional reordering
// in a left-to-right paragraph (as the system's EDIT), and each grapheme
// cluster the box's font lacks from the first font of the fallback chain
// that has it (font_fallback.h). Each line's shaping is kept while the
// line's text is unchanged (keyed by it), so a repaint or a cursor move
// shapes nothing again.
//
// Lines are shaped and drawn in one DC, which keeps the box's font: the view
// selects its paint bitmap into it while it paints.
#pragma once

#include <usp10.h>
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/advances.h"
#include "platform/text/editor_surface.h"
#include "platform/text/line_shaper.h"
#include "platform/text/two_generation_cache.h"
#include "platform/win32/font_fallback.h"

namespace platform::backend {

class TextLineShaper final : public text::LineShaper {
 public:
  // `dc` has the box's font selected and outlives the shaper.
  TextLineShaper(HDC dc, int tabStop);

  double runWidth(std::u16string_view units) override;
  // Every paragraph runs left to right, as in the system's edit control.
  double cursorX(std::u16string_view line, std::size_t position, text::LinePlace) override;
  std::size_t cursorAt(std::u16string_view line, double x, text::LinePlace) override;

  // Draws the screen line [start, end) of `text` as `paint` says, in the
  // DC's text colour, the selection in the system's highlight colours. The
  // caret is the system's, which the view places.
  void draw(const text::ScreenLine& line, text::Advances& advances, const text::LinePaint& paint);

 private:
  // A line's runs in logical order, each placed at its visual x.
  struct Shaped {
    std::vector<ShapedRun> runs;
    int width = 0;
  };
  std::unique_ptr<Shaped> analyse(std::u16string_view units);
  void shapeItem(std::u16string_view units, std::size_t first, std::size_t last,
                 const SCRIPT_ANALYSIS& analysis, std::vector<ShapedRun>& runs);
  void place(Shaped& shaped) const;
  // The line's shaping, made on first use; null for an empty line.
  const Shaped* shaped(const std::u16string& units);
  static int edgeOf(const ShapedRun& run, std::size_t unit, bool trailing);
  void drawShaped(const std::u16string& units, std::size_t selectionStart, std::size_t selectionEnd,
                  const text::LinePaint& paint);

  HDC dc_;
  int tabStop_;
  int spaceWidth_ = 0;
  int ascent_ = 0;
  FontFallback fallback_;
  text::TwoGenerationCache<Shaped> analyses_{text::kShapedGeneration};
  std::u16string units_;
};

}  // namespace platform::backend
