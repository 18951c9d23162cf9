// Icons for windows and the About box. The program's own icon comes from the
// executable's first icon resource, drawn at each size; any other icon set,
// or a program without the resource, from the PNG image nearest the size.
#pragma once

#include <windows.h>

#include "platform/icon.h"

namespace platform::backend {

// A new icon of `pixels` square, or null; the caller destroys it.
HICON MakeIcon(const IconSet& icon, int pixels);

}  // namespace platform::backend
