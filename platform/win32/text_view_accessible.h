// A TextView's answer to WM_GETOBJECT: for its client area, an object that
// screen readers see as editable text holding the view's text.
#pragma once

#include <windows.h>

namespace platform::backend {

LRESULT AnswerTextViewObject(HWND window, WPARAM wParam, LPARAM lParam);

}  // namespace platform::backend
