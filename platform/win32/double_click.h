// Windows makes a double click of two presses in one window only. "+" opens
// a window under the pointer, so the second press of a double click on it
// lands in the new window, where it would be a click of its own: here the
// program's labels keep their last press, and a left press in another
// top-level window, as soon after it and as near as the system's double
// click allows, is the second press of a double click all the same, as Qt
// has it on Linux.
#pragma once

#include <windows.h>

namespace platform::backend {

// For a left press on a label at `at`, in the client pixels of `window`
// (its container): true when it is the second press of a double click whose
// first press was in another of the program's windows. Only presses that
// came through the input queue count: they alone carry their own time and
// place (GetMessageTime, GetMessagePos).
bool SecondPressElsewhere(HWND window, POINT at);

}  // namespace platform::backend
