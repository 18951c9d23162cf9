// The window title's fixed parts: the prefix every title starts with, and the
// whole title of a window whose text is empty.
#pragma once

namespace mainwin {

inline constexpr char16_t kTitlePrefix[] = u"ZURUVAR | ";
inline constexpr char16_t kEmptyTextTitle[] = u"ZURUVAR | Nuevo";

}  // namespace mainwin
