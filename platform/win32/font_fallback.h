// The fonts a screen line is drawn from, in the order they are tried for a
// character the box's font lacks: the fonts the system links to the box's
// font (FontLink\SystemLink), the families Windows ships for the scripts and
// for emoji, then every other family the system has. Each piece of a line is
// shaped by Uniscribe (ScriptShape, ScriptPlace) in one of them; a whole
// grapheme cluster is taken from the first font that has every glyph of it,
// so a combining mark stays with its letter.
#pragma once

#include <usp10.h>
#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::backend {

// Units [first, last) of a line shaped and placed in one font, as Uniscribe
// gives them: glyphs in visual order, each unit's cluster.
struct ShapedRun {
  std::size_t first = 0;
  std::size_t last = 0;
  std::size_t face = 0;
  SCRIPT_ANALYSIS analysis{};
  bool tab = false;
  std::vector<WORD> glyphs;
  std::vector<WORD> clusters;
  std::vector<SCRIPT_VISATTR> attributes;
  std::vector<int> advances;
  std::vector<GOFFSET> offsets;
  int width = 0;
  // The run's left edge from the line's start, once the line is laid out.
  int x = 0;
};

class FontFallback {
 public:
  // `dc` has the box's font selected, and keeps it between calls.
  explicit FontFallback(HDC dc);
  ~FontFallback();
  FontFallback(const FontFallback&) = delete;
  FontFallback& operator=(const FontFallback&) = delete;

  // Shapes and places `line`'s units [first, last) in face `face` (0 is the
  // box's font). False when the font cannot shape them at all.
  bool shape(std::u16string_view line, std::size_t first, std::size_t last,
             const SCRIPT_ANALYSIS& analysis, std::size_t face, ShapedRun& run);
  // Shapes the cluster [first, last) of `line` in the box's font as the one
  // character it composes to (e + U+0301 as U+00E9), when there is one and
  // the font has it. Its units all map to that glyph.
  bool shapeComposed(std::u16string_view line, std::size_t first, std::size_t last,
                     const SCRIPT_ANALYSIS& analysis, ShapedRun& run);
  // Whether the font of `run` has no glyph for a unit of [first, last) (its
  // default glyph stands there); default-ignorable characters do not count.
  bool lacks(const ShapedRun& run, std::u16string_view line, std::size_t first,
             std::size_t last) const;
  // The first face after the box's font that has every glyph of `cluster`;
  // none when no font of the system has them.
  std::optional<std::size_t> faceFor(std::u16string_view cluster, const SCRIPT_ANALYSIS& analysis);

  // Draws `run` with its font, its left edge at x, on the baseline y.
  void draw(const ShapedRun& run, int x, int y);
  // How many faces there are to try, the box's font included (tests).
  std::size_t faces();

 private:
  struct Face {
    std::wstring family;
    HFONT font = nullptr;
    SCRIPT_CACHE cache = nullptr;
    WORD missing = 0;
    WORD blank = 0;
    bool opened = false;
    bool usable = true;
  };
  void listFaces();
  Face& open(std::size_t index);

  HDC dc_;
  HGDIOBJ boxFont_;
  LOGFONTW look_{};
  int em_ = 0;
  std::vector<Face> faces_;
  bool listed_ = false;
  // Each cluster's face, by its script and text (-1: none has it).
  std::unordered_map<std::u16string, int> chosen_;
  // Searches of every family that found nothing: past a bound only the
  // named families are tried, so text no font has stays cheap.
  std::size_t fruitless_ = 0;
  std::size_t named_ = 1;
};

// Unicode's Default_Ignorable_Code_Point: characters that show nothing when
// no font has them (joiners, directional marks, variation selectors, ...).
bool IsDefaultIgnorable(char32_t codePoint);

}  // namespace platform::backend
