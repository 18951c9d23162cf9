// The open modal box as the Win32 driver sees it: this thread's visible
// dialog, its title, its static texts in reading order, its default button,
// its icon and the form that owns it.
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "capture.h"
#include "driver.h"
#include "platform/win32/runtime.h"

namespace driver {

namespace {

// The visible dialog box of this thread, if any.
HWND OpenDialog() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM result) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (std::wcscmp(name, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::u16string WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return std::u16string(text.begin(), text.end());
}

// The dialog's default button: the one it names, else the one styled so,
// else OK.
HWND DefaultButtonOf(HWND box) {
  const LRESULT id = SendMessageW(box, DM_GETDEFID, 0, 0);
  if (HIWORD(id) == DC_HASDEFID)
    if (HWND button = GetDlgItem(box, LOWORD(id))) return button;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if ((GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      wchar_t name[16] = {};
      GetClassNameW(child, name, 16);
      if (_wcsicmp(name, L"Button") == 0) return child;
    }
  return GetDlgItem(box, IDOK);
}

// Static texts of a dialog, top to bottom and left to right; icons and
// pictures left out.
std::vector<std::u16string> TextsOf(HWND box) {
  struct Placed {
    RECT at;
    std::u16string text;
  };
  std::vector<Placed> found;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    const auto kind = GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK;
    if (_wcsicmp(name, L"Static") != 0 || kind == SS_ICON || kind == SS_BITMAP ||
        kind == SS_ENHMETAFILE || !IsWindowVisible(child))
      continue;
    std::u16string text = WindowText(child);
    if (text.empty()) continue;
    // Lines end in LF, as on every backend.
    for (std::size_t at = text.find(u"\r\n"); at != std::u16string::npos;
         at = text.find(u"\r\n", at))
      text.erase(at, 1);
    RECT at{};
    GetWindowRect(child, &at);
    found.push_back({at, std::move(text)});
  }
  std::stable_sort(found.begin(), found.end(), [](const Placed& a, const Placed& b) {
    return a.at.top != b.at.top ? a.at.top < b.at.top : a.at.left < b.at.left;
  });
  std::vector<std::u16string> texts;
  for (Placed& placed : found) texts.push_back(std::move(placed.text));
  return texts;
}

// The icon of the dialog's first icon control, drawn at its size.
Image IconOf(HWND box) {
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON || !IsWindowVisible(child))
      continue;
    const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    if (!icon) continue;
    RECT at{};
    GetClientRect(child, &at);
    return Capture(at.right, at.bottom, [&](HDC into) {
      FillRect(into, &at, GetSysColorBrush(COLOR_BTNFACE));
      DrawIconEx(into, 0, 0, icon, at.right, at.bottom, 0, nullptr, DI_NORMAL);
    });
  }
  return {};
}

// The program's form whose window owns the box, if any.
const platform::Form* OwnerOf(HWND box) {
  const HWND owner = GetWindow(box, GW_OWNER);
  if (!owner) return nullptr;
  for (const platform::Form* form : platform::backend::TheRuntimeCore().live)
    if (reinterpret_cast<HWND>(form->hWnd()) == owner) return form;
  return nullptr;
}

}  // namespace

std::optional<ModalBox> OpenModalBox() {
  const HWND box = OpenDialog();
  if (!box) return std::nullopt;
  ModalBox shown{WindowText(box), TextsOf(box), {}, IconOf(box), OwnerOf(box)};
  if (HWND button = DefaultButtonOf(box)) shown.defaultButton = WindowText(button);
  return shown;
}

bool PressDefaultButton() {
  const HWND box = OpenDialog();
  const HWND button = box ? DefaultButtonOf(box) : nullptr;
  if (!button) return false;
  SendMessageW(button, BM_CLICK, 0, 0);
  return true;
}

}  // namespace driver
