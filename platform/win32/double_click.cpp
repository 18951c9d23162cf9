#include "platform/win32/double_click.h"

#include <windowsx.h>

#include <cstdlib>

namespace platform::backend {

namespace {

struct Press {
  HWND topLevel = nullptr;
  DWORD time = 0;
  POINT at{0, 0};  // on screen
};

Press last;

bool WithinDoubleClick(const Press& first, const Press& second) {
  return second.time - first.time <= GetDoubleClickTime() &&
         2 * std::abs(second.at.x - first.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
         2 * std::abs(second.at.y - first.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
}

}  // namespace

bool SecondPressElsewhere(HWND window, POINT at) {
  POINT onScreen = at;
  ClientToScreen(window, &onScreen);
  const DWORD position = GetMessagePos();
  if (GET_X_LPARAM(position) != onScreen.x || GET_Y_LPARAM(position) != onScreen.y) {
    last = Press{};  // sent, not queued: no time of its own
    return false;
  }
  const Press press{GetAncestor(window, GA_ROOT), static_cast<DWORD>(GetMessageTime()), onScreen};
  const bool second =
      last.topLevel && last.topLevel != press.topLevel && WithinDoubleClick(last, press);
  // A third press starts afresh, as after a double click in one window.
  last = second ? Press{} : press;
  return second;
}

}  // namespace platform::backend
