// Pixels the Win32 driver reads: whatever `draw` puts into a 32-bit DIB of
// the given size, as an Image.
#pragma once

#include <windows.h>

#include <functional>

#include "driver.h"

namespace driver {

Image Capture(int width, int height, const std::function<void(HDC)>& draw);

}  // namespace driver
