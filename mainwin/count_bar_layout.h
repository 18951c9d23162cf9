// The count bar's spacing, in twips: the base widths the bar starts from on
// every refresh, the growth of the character count's label for long counts,
// and the gaps between the pairs. Shared by the window's design and eSize();
// nothing here reads or writes a control.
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

}  // namespace mainwin::count_bar
