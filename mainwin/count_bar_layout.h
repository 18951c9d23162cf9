// The count bar's spacing, in twips: the base widths the bar starts from on
// every refresh, the growth of the character count's label for long counts,
// the gaps between the pairs, and where the bar stands in the top frame.
// Shared by the window's design, eSize() and the Resize layout; nothing here
// reads or writes a control.
#pragma once

#include "platform/types.h"

namespace mainwin::count_bar {

inline constexpr platform::Twips kValueWidth = 615;  // every lblCont(i) as designed
inline constexpr platform::Twips kBarWidth = 12015;  // frmeSCont as designed
inline constexpr int kDigitsInBaseWidth = 5;         // a count up to 99999 needs no growth
inline constexpr int kGrowthPerDigit = 120;
inline constexpr platform::Twips kValueToCaption = 120;
inline constexpr platform::Twips kCaptionToValue = 240;
inline constexpr platform::Twips kCentreShift = 120;  // the centred bar sits this far left

// The bar's Left in a top frame `frameWidth` wide: centred, then shifted left,
// but never left of the frame's left edge. A bar wider than that (a count of
// 8 digits or more at the opening size, 7 under a thin window frame) reaches
// past the frame's right edge instead, where the last caption's label has
// room to spare, so no digit of the first value is cut.
constexpr platform::Twips BarLeft(platform::Twips frameWidth, platform::Twips barWidth) {
  const platform::Twips centred = frameWidth / 2 - barWidth / 2 - kCentreShift;
  return centred > 0 ? centred : 0;
}

}  // namespace mainwin::count_bar
