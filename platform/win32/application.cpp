// Application on Win32: the window classes, the common controls, the
// message-only window, and one message loop that runs until the last form is
// unloaded.
#include "platform/application.h"

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include "platform/win32/peer.h"
#include "platform/win32/runtime.h"
#include "platform/win32/timer_peer.h"

namespace platform {

using backend::TheRuntime;

namespace {

constexpr wchar_t kMessagesClass[] = L"ZuruvarMessages";

LRESULT CALLBACK MessagesProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case backend::kDestroyRetired:
      backend::DestroyPostedRetiredForms();
      return 0;
    case WM_TIMER:
      backend::TimerFired(wParam);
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
  windowClass.lpfnWndProc = backend::ContainerProc;
  // Double clicks come as their own message, so a label can drop the second
  // press of one.
  windowClass.style = CS_DBLCLKS;
  windowClass.lpszClassName = backend::kFormClass;
  RegisterClassExW(&windowClass);
  windowClass.lpszClassName = backend::kFrameClass;
  RegisterClassExW(&windowClass);

  WNDCLASSEXW messagesClass{};
  messagesClass.cbSize = sizeof messagesClass;
  messagesClass.hInstance = instance;
  messagesClass.lpfnWndProc = MessagesProc;
  messagesClass.lpszClassName = kMessagesClass;
  RegisterClassExW(&messagesClass);
}

}  // namespace

Application::Application(int&, char**, AppInfo info) {
  backend::Runtime& runtime = TheRuntime();
  if (runtime.started) throw Error("only one Application per process");
  runtime.started = true;
  runtime.instance = GetModuleHandleW(nullptr);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  RegisterClasses(runtime.instance);
  runtime.messages = CreateWindowExW(0, kMessagesClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     runtime.instance, nullptr);
  backend::TheRuntimeCore().info = std::move(info);
}

Application::~Application() {
  backend::Runtime& runtime = TheRuntime();
  // Every form goes before the message window does, and hears nothing on the
  // way.
  backend::DestroyEveryForm();
  if (runtime.messages) DestroyWindow(runtime.messages);
  runtime.messages = nullptr;
  runtime.started = false;
}

}  // namespace platform
