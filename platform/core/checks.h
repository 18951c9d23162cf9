// The checks every backend makes on a size or a position before it reaches
// the toolkit. They only refuse (by throwing Error); they convert nothing.
#pragma once

#include "platform/types.h"

namespace platform::backend {

// A size must be a number and not negative; anything else throws Error.
void CheckSize(Twips size, const char* what);
// A position must be a number; anything else throws Error.
void CheckPosition(Twips position, const char* what);

}  // namespace platform::backend
