// What a title bar is given of a form's caption, the same for every backend:
// its first kMaxShownTitle code units, never half a surrogate pair. No title
// bar shows more, and a title costs the window system in proportion to its
// length (one of more than 16 MB of UTF-8 breaks an X11 connection, an 18 MB
// one crashes Wine). The caption itself is held whole elsewhere.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace platform::backend {

inline constexpr std::size_t kMaxShownTitle = 260;

// The part of `caption` the title bar shows.
inline std::u16string_view ShownPart(std::u16string_view caption) {
  std::size_t shown = std::min(caption.size(), kMaxShownTitle);
  const bool cutsAPair = shown < caption.size() && shown > 0 && caption[shown - 1] >= 0xD800 &&
                         caption[shown - 1] <= 0xDBFF;
  if (cutsAPair) --shown;
  return caption.substr(0, shown);
}

// How many units of a text box's first line a caption that starts with
// `prefixLength` units needs for its shown part: one past the cap tells
// whether the title goes on.
inline std::size_t FirstLineUnitsWanted(std::size_t prefixLength) {
  return kMaxShownTitle + 1 - std::min(prefixLength, kMaxShownTitle);
}

}  // namespace platform::backend
