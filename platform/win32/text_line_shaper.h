// Screen lines shaped, measured, hit-tested and drawn by Uniscribe's string
// functions (ScriptStringAnalyse with SSA_FALLBACK, ScriptStringCPtoX,
// ScriptStringXtoCP, ScriptStringOut): shaping and joining, bidirectional
// reordering, and the glyphs the box's font lacks from the script's fallback
// font and the system's font links, as the system's EDIT draws its text.
// Each line's analysis is kept while the line's text is unchanged (they are
// keyed by it), so a repaint or a cursor move shapes nothing again.
//
// The analyses are made in one DC, which keeps the box's font and is the one
// the lines are drawn into (ScriptStringOut draws into the DC its analysis
// was made in): the view selects its paint bitmap into it while it paints.
#pragma once

#include <usp10.h>
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/text/advances.h"
#include "platform/text/editor_surface.h"
#include "platform/text/line_shaper.h"

namespace platform::backend {

class TextLineShaper final : public text::LineShaper {
 public:
  // `dc` has the box's font selected and outlives the shaper.
  TextLineShaper(HDC dc, int tabStop);

  double runWidth(std::u16string_view units) override;
  double cursorX(std::u16string_view line, std::size_t position) override;
  std::size_t cursorAt(std::u16string_view line, double x) override;

  // Draws the screen line [start, end) of `text` as `paint` says, in the
  // DC's text colour, the selection in the system's highlight colours. The
  // caret is the system's, which the view places.
  void draw(const text::ScreenLine& line, text::Advances& advances, const text::LinePaint& paint);

 private:
  struct Free {
    void operator()(SCRIPT_STRING_ANALYSIS* analysis) const;
  };
  using Analysis = std::unique_ptr<SCRIPT_STRING_ANALYSIS, Free>;
  Analysis analyse(std::u16string_view units) const;
  // The line's analysis, made on first use; null for an empty line.
  SCRIPT_STRING_ANALYSIS shaped(const std::u16string& units);
  void drawShaped(const std::u16string& units, std::size_t selectionStart, std::size_t selectionEnd,
                  const text::LinePaint& paint);

  HDC dc_;
  int tabStop_;
  int spaceWidth_ = 0;
  // Two generations, as the Qt backend's layouts: about what is on screen.
  using Analyses = std::unordered_map<std::u16string, Analysis>;
  Analyses current_;
  Analyses older_;
  std::u16string units_;
};

}  // namespace platform::backend
