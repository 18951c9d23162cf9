// What the Windows measuring programs share: a stopwatch, the message pump
// and a key sent with Ctrl held.
#pragma once

#include <windows.h>

#include <functional>

namespace measuring {

// How long `work` took, in seconds.
double Seconds(const std::function<void()>& work);

// Dispatches every message waiting for this thread, and returns.
void Pump();

// A key pressed in `window` with Ctrl held (in this thread's key state).
void ControlKey(HWND window, UINT key);

}  // namespace measuring
