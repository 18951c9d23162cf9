// The About box on Win32: the shell's own, ShellAboutA, with the owner's
// window, the texts in the system's ANSI code page and the icon. While it
// waits, the handler that opened it does not count as running (ModalScope,
// core/runtime_core.h),
// so other windows' events and timers go on.
#include "platform/about_box.h"

#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>
// shellapi.h names ShellAboutW so; the layer's function keeps its own name.
#undef ShellAbout

#include <string>

#include "platform/win32/icons.h"
#include "platform/win32/runtime.h"

namespace platform {

int ShellAbout(WindowHandle owner, std::string_view appText, std::string_view otherText,
               const IconSet& icon) {
  // The shell reads both up to their first NUL.
  const std::string application(appText);
  const std::string other(otherText);
  const HICON picture = backend::MakeIcon(icon, GetSystemMetrics(SM_CXICON));
  int result = 0;
  {
    backend::ModalScope modal;
    result =
        ShellAboutA(reinterpret_cast<HWND>(owner), application.c_str(), other.c_str(), picture);
  }
  if (picture) DestroyIcon(picture);
  return result;
}

}  // namespace platform
