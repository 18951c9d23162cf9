// The per-monitor DPI calls of Windows 10 (version 1607), looked up in
// user32.dll when first needed rather than imported, so that the program
// also starts on the older systems it supports (Windows 7 SP1 and 8.x, see
// res/app_info.cmake). Where a call is missing, its older form serves: the
// system's one DPI, read from the screen's device context, and the frame
// and metrics the system gives at that DPI, scaled to the DPI asked for.
#pragma once

#include <windows.h>

namespace platform::backend {

// The DPI a window is drawn at.
int WindowDpi(HWND window);
// The frame the system draws around a client area of nothing, for these
// styles at this DPI.
RECT FrameForDpi(DWORD style, DWORD exStyle, int dpi);
// A system metric (SM_CXICON, ...) at this DPI.
int SystemMetricForDpi(int index, int dpi);

// For tests: from now on every call takes its older form, as on a system
// without the newer calls; false undoes it.
void UseOlderDpiCallsOnly(bool older);

}  // namespace platform::backend
