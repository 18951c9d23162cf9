#include "platform/win32/runtime.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/form_peer.h"

namespace platform::backend {

Runtime& TheRuntime() {
  static Runtime runtime;
  return runtime;
}

void WriteFailureLine(const std::string& line) {
  // A GUI program started from a console has none of its own.
  if (GetConsoleWindow() || GetFileType(GetStdHandle(STD_ERROR_HANDLE)) != FILE_TYPE_UNKNOWN) {
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
  } else {
    // The line is UTF-8; the debugger's ANSI entry would read it in the
    // system's code page.
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), wide.data(), size);
    OutputDebugStringW(wide.c_str());
  }
}

bool PostDestroyRetired() {
  const HWND window = TheRuntime().messages;
  return window && PostMessageW(window, kDestroyRetired, 0, 0) != 0;
}

void DestroyPostedRetiredForms() {
  TheRuntimeCore().reapPosted = false;
  DestroyRetiredForms();
}

int RunLoop() {
  MSG message;
  while (true) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);
    if (got == -1) return 0;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void EndLoop() {
  PostQuitMessage(0);
}

void DeliverWaitingAndPaint() {
  // Input and posted messages come before WM_TIMER by the queue itself.
  for (Form* form : std::vector<Form*>(TheRuntimeCore().live)) {
    const HWND window = reinterpret_cast<HWND>(form->hWnd());
    if (IsWindowVisible(window))
      RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
}

}  // namespace platform::backend
