// Window manager hints that Qt has no flag for, set on the X11 window itself.
// Elsewhere (Wayland, the offscreen platform) they do nothing and say so.
#pragma once

#include <QWidget>

namespace platform::backend {

// Asks the window manager to leave the window off the taskbar
// (_NET_WM_STATE_SKIP_TASKBAR). Call it while the window is unmapped, before
// each show; returns false where there is no X11 connection.
bool SkipTaskbarOnX11(QWidget& window);

}  // namespace platform::backend
