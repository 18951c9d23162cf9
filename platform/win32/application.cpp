// The Application's start and end on Win32: the window classes, the common
// controls and the message-only window, which runs deferred work and timers.
#include <windows.h>

#include "platform/core/runtime_core.h"
// after windows.h, which it needs
#include <commctrl.h>

#include "platform/win32/peer.h"
#include "platform/win32/runtime.h"
#include "platform/win32/timer_peer.h"

namespace platform::backend {

namespace {

constexpr wchar_t kMessagesClass[] = L"ZuruvarMessages";

LRESULT CALLBACK MessagesProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kDestroyRetired:
      DestroyPostedRetiredForms();
      return 0;
    case WM_TIMER:
      TimerFired(wParam);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

void RegisterClasses(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpfnWndProc = ContainerProc;
  // Double clicks come as their own message, so a label can drop the second
  // press of one.
  windowClass.style = CS_DBLCLKS;
  windowClass.lpszClassName = kFormClass;
  RegisterClassExW(&windowClass);
  windowClass.lpszClassName = kFrameClass;
  RegisterClassExW(&windowClass);

  WNDCLASSEXW messagesClass{};
  messagesClass.cbSize = sizeof messagesClass;
  messagesClass.hInstance = instance;
  messagesClass.lpfnWndProc = MessagesProc;
  messagesClass.lpszClassName = kMessagesClass;
  RegisterClassExW(&messagesClass);
}

}  // namespace

// The desktop is always there.
void EnsureDisplay(int&, char**) {}

void StartToolkit(const AppInfo&) {
  Runtime& runtime = TheRuntime();
  runtime.instance = GetModuleHandleW(nullptr);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  RegisterClasses(runtime.instance);
  runtime.messages = CreateWindowExW(0, kMessagesClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     runtime.instance, nullptr);
}

void EndToolkit() {
  Runtime& runtime = TheRuntime();
  if (runtime.messages) DestroyWindow(runtime.messages);
  runtime.messages = nullptr;
}

}  // namespace platform::backend
