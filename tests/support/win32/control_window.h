// The windows of the controls as the Win32 driver reaches them: drawn
// controls (labels, shapes) have none of their own, and their container's
// window takes their mouse and shows their pixels.
#pragma once

#include <windows.h>

#include "platform/control.h"
#include "platform/core/peer_access.h"
#include "platform/form.h"
#include "platform/win32/peer.h"

namespace driver {

inline HWND WindowOf(const platform::Form& form) {
  return reinterpret_cast<HWND>(form.hWnd());
}

// The window that receives the control's mouse: its own, or the container
// that draws it.
inline HWND MouseWindowOf(const platform::Control& control) {
  const platform::backend::Peer& peer = platform::backend::PeerAccess::Of(control);
  return peer.hwnd() ? peer.hwnd() : peer.container().hwnd();
}

// The control's rectangle in the client area of MouseWindowOf().
inline RECT RectInMouseWindow(const platform::Control& control) {
  const platform::backend::Peer& peer = platform::backend::PeerAccess::Of(control);
  if (!peer.hwnd()) return peer.pixelRect();
  RECT client{};
  GetClientRect(peer.hwnd(), &client);
  return client;
}

// Where the pointer rests on the control: its middle.
inline POINT CentreInMouseWindow(const platform::Control& control) {
  const RECT area = RectInMouseWindow(control);
  return {(area.left + area.right - 1) / 2, (area.top + area.bottom - 1) / 2};
}

}  // namespace driver
