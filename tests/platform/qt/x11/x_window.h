// What the X server and the window manager say about a form's window, read
// with the X command-line tools as any other client would.
#pragma once

#include <string>
#include <vector>

#include "platform/form.h"

namespace x_window {

// The atoms of _NET_WM_STATE, such as "_NET_WM_STATE_SKIP_TASKBAR".
std::vector<std::string> States(const platform::Form& form);
// _NET_FRAME_EXTENTS: left, right, top, bottom; empty when not set.
std::vector<long> FrameExtents(const platform::Form& form);
std::vector<long> FrameExtents(unsigned long window);  // of any X window
// The window's id as the X tools write it.
std::string Id(const platform::Form& form);
// Runs a shell command and returns its standard output.
std::string Capture(const std::string& command);

}  // namespace x_window
