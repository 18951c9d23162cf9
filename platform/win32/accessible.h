// What screen readers find in a form or a frame: its window's client object
// (WM_GETOBJECT with OBJID_CLIENT) has the drawn controls as simple children,
// numbered from 1 in creation order; everything else comes from the
// system's own object for the window.
#pragma once

#include <windows.h>

namespace platform::backend {

class Peer;

// The answer to WM_GETOBJECT: an object for OBJID_CLIENT, 0 (the system's
// default) for any other.
LRESULT AnswerGetObject(HWND container, WPARAM wParam, LPARAM lParam);

// Tells screen readers that a drawn control's name has changed.
void NotifyNameChange(const Peer& drawn);

}  // namespace platform::backend
