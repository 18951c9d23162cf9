// The test driver on Win32: keys and mouse buttons sent to the controls'
// windows as the message loop would deliver them (no focus or desktop input
// needed, so nothing depends on which window is active), pixels read from
// the form's window DC, tooltips from the tooltip control, the screen
// reader's view through the accessible object found at the control.
#include "driver.h"

#include <windows.h>
// after windows.h, which they need
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/win32/form_peer.h"
#include "platform/win32/peer.h"
#include "platform/win32/runtime.h"

namespace driver {

namespace {

using platform::backend::FormPeer;
using platform::backend::Peer;

HWND WindowOf(const platform::Form& form) {
  return reinterpret_cast<HWND>(form.hWnd());
}

// The window that receives the control's mouse: its own, or the container
// that draws it.
HWND MouseWindowOf(const platform::Control& control) {
  const Peer& peer = control.peer();
  return peer.hwnd() ? peer.hwnd() : peer.container().hwnd();
}

// The control's rectangle in the client area of MouseWindowOf().
RECT RectInMouseWindow(const platform::Control& control) {
  const Peer& peer = control.peer();
  if (!peer.hwnd()) return peer.pixelRect();
  RECT client{};
  GetClientRect(peer.hwnd(), &client);
  return client;
}

POINT CentreOf(const RECT& area) {
  return {(area.left + area.right - 1) / 2, (area.top + area.bottom - 1) / 2};
}

// Holds the modifier keys down in this thread's keyboard state, where the
// controls read them (GetKeyState), and lets them go at the end.
class HeldModifiers {
 public:
  explicit HeldModifiers(int modifiers) {
    GetKeyboardState(saved_);
    BYTE state[256];
    std::memcpy(state, saved_, sizeof state);
    const auto hold = [&](int key, bool down) { state[key] = down ? 0x80 : 0; };
    hold(VK_SHIFT, modifiers & platform::kShift);
    hold(VK_LSHIFT, modifiers & platform::kShift);
    hold(VK_CONTROL, modifiers & platform::kCtrl);
    hold(VK_LCONTROL, modifiers & platform::kCtrl);
    hold(VK_MENU, modifiers & platform::kAlt);
    hold(VK_LMENU, modifiers & platform::kAlt);
    SetKeyboardState(state);
  }
  HeldModifiers(const HeldModifiers&) = delete;
  HeldModifiers& operator=(const HeldModifiers&) = delete;
  ~HeldModifiers() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

UINT VirtualKey(Key key) {
  if (key <= Key::Z) return 'A' + static_cast<UINT>(key);
  switch (key) {
    case Key::Return:
      return VK_RETURN;
    case Key::BackSpace:
      return VK_BACK;
    case Key::Delete:
      return VK_DELETE;
    case Key::Left:
      return VK_LEFT;
    case Key::Right:
      return VK_RIGHT;
    case Key::Up:
      return VK_UP;
    case Key::Down:
      return VK_DOWN;
    case Key::Home:
      return VK_HOME;
    case Key::End:
      return VK_END;
    case Key::Tab:
      return VK_TAB;
    case Key::Escape:
      return VK_ESCAPE;
    default:
      return 0;
  }
}

bool IsExtended(UINT vk) {
  switch (vk) {
    case VK_DELETE:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
      return true;
    default:
      return false;
  }
}

// The character TranslateMessage makes of a key on a US keyboard; 0 for none.
wchar_t CharacterOf(Key key, int modifiers) {
  const bool shift = modifiers & platform::kShift;
  const bool ctrl = modifiers & platform::kCtrl;
  if (modifiers & platform::kAlt) return 0;
  if (key <= Key::Z) {
    const int index = static_cast<int>(key);
    if (ctrl) return static_cast<wchar_t>(1 + index);
    return static_cast<wchar_t>((shift ? L'A' : L'a') + index);
  }
  switch (key) {
    case Key::Return:
      return ctrl ? L'\n' : L'\r';
    case Key::BackSpace:
      return ctrl ? 0x7F : 0x08;
    case Key::Tab:
      return ctrl ? 0 : L'\t';
    case Key::Escape:
      return 0x1B;
    default:
      return 0;
  }
}

// A key's press, the characters it types and its release, straight to the
// window's procedure, in the order the message loop would hand them over.
void SendKeyStroke(HWND window, UINT vk, std::u16string_view characters, bool alt) {
  const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  const LPARAM flags = LPARAM(1) | (LPARAM(scan) << 16) | (IsExtended(vk) ? LPARAM(1) << 24 : 0) |
                       (alt ? LPARAM(1) << 29 : 0);
  const LPARAM releaseFlags = flags | (LPARAM(1) << 30) | (LPARAM(1) << 31);
  SendMessageW(window, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, flags);
  for (char16_t unit : characters) SendMessageW(window, alt ? WM_SYSCHAR : WM_CHAR, unit, flags);
  SendMessageW(window, alt ? WM_SYSKEYUP : WM_KEYUP, vk, releaseFlags);
}

void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Paints what waits to be painted, so that what is read is what shows.
void PaintPending(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The mouse: wParam's buttons and modifiers, as the system fills them in.
WPARAM MouseKeys(platform::MouseButton held, bool down, int modifiers) {
  WPARAM keys = 0;
  if (down) {
    if (held == platform::MouseButton::Left) keys |= MK_LBUTTON;
    if (held == platform::MouseButton::Right) keys |= MK_RBUTTON;
    if (held == platform::MouseButton::Middle) keys |= MK_MBUTTON;
  }
  if (modifiers & platform::kShift) keys |= MK_SHIFT;
  if (modifiers & platform::kCtrl) keys |= MK_CONTROL;
  return keys;
}

enum class Press { Down, Up, Double };

UINT MouseMessage(platform::MouseButton button, Press press) {
  switch (button) {
    case platform::MouseButton::Right:
      return press == Press::Down ? WM_RBUTTONDOWN
             : press == Press::Up ? WM_RBUTTONUP
                                  : WM_RBUTTONDBLCLK;
    case platform::MouseButton::Middle:
      return press == Press::Down ? WM_MBUTTONDOWN
             : press == Press::Up ? WM_MBUTTONUP
                                  : WM_MBUTTONDBLCLK;
    default:
      return press == Press::Down ? WM_LBUTTONDOWN
             : press == Press::Up ? WM_LBUTTONUP
                                  : WM_LBUTTONDBLCLK;
  }
}

void SendMouse(const platform::Control& control, POINT at, platform::MouseButton button,
               Press press, int modifiers) {
  const HWND window = MouseWindowOf(control);
  HeldModifiers held(modifiers);
  const LPARAM where = MAKELPARAM(at.x, at.y);
  // The pointer comes to the point first, with the button held only for a
  // release.
  SendMessageW(window, WM_MOUSEMOVE, MouseKeys(button, press == Press::Up, modifiers), where);
  SendMessageW(window, MouseMessage(button, press),
               MouseKeys(button, press != Press::Up, modifiers), where);
}

POINT CentreInMouseWindow(const platform::Control& control) {
  return CentreOf(RectInMouseWindow(control));
}

Rect ToRect(const RECT& area) {
  return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

// A rectangle in `from`'s client area, in the client area of the form `to`.
Rect InForm(HWND from, RECT area, HWND to) {
  MapWindowPoints(from, to, reinterpret_cast<POINT*>(&area), 2);
  return ToRect(area);
}

// The accessible object a screen reader finds at the middle of the control,
// with the child id it names it by.
struct Accessible {
  IAccessible* object = nullptr;
  VARIANT child{};
  Accessible() { VariantInit(&child); }
  Accessible(const Accessible&) = delete;
  Accessible& operator=(const Accessible&) = delete;
  ~Accessible() {
    if (object) object->Release();
    VariantClear(&child);
  }
  explicit operator bool() const { return object != nullptr; }
};

void FindAccessible(const platform::Control& control, Accessible& found) {
  const HWND window = MouseWindowOf(control);
  IAccessible* client = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&client))) ||
      !client)
    return;
  POINT at = CentreInMouseWindow(control);
  ClientToScreen(window, &at);
  VARIANT hit;
  VariantInit(&hit);
  if (FAILED(client->accHitTest(at.x, at.y, &hit)) || hit.vt == VT_EMPTY) {
    client->Release();
    return;
  }
  if (hit.vt == VT_DISPATCH) {
    // A child with an object of its own.
    IAccessible* child = nullptr;
    hit.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&child));
    VariantClear(&hit);
    client->Release();
    if (!child) return;
    found.object = child;
    found.child.vt = VT_I4;
    found.child.lVal = CHILDID_SELF;
    return;
  }
  found.object = client;
  found.child = hit;
}

std::u16string FromBstr(BSTR text) {
  std::u16string out;
  if (text) out.assign(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
  SysFreeString(text);
  return out;
}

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

// Runs the actions of runSoon(): a window of the tests' own, so that any
// message loop, a modal one included, hands the message over.
constexpr UINT kRunSoon = WM_APP + 40;

LRESULT CALLBACK SoonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunSoon) return DefWindowProcW(window, message, wParam, lParam);
  std::unique_ptr<std::function<void()>> action(reinterpret_cast<std::function<void()>*>(lParam));
  (*action)();
  return 0;
}

HWND SoonWindow() {
  static const HWND window = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpfnWndProc = SoonProc;
    windowClass.lpszClassName = L"ZuruvarTestsSoon";
    RegisterClassExW(&windowClass);
    return CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           windowClass.hInstance, nullptr);
  }();
  return window;
}

}  // namespace

void typeKey(platform::TextBox& box, Key key, int modifiers) {
  HeldModifiers held(modifiers);
  const wchar_t character = CharacterOf(key, modifiers);
  const char16_t text[1] = {static_cast<char16_t>(character)};
  SendKeyStroke(box.peer().hwnd(), VirtualKey(key), std::u16string_view(text, character ? 1 : 0),
                modifiers & platform::kAlt);
}

void typeText(platform::TextBox& box, std::u16string_view text) {
  const HWND window = box.peer().hwnd();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u'\r' || unit == u'\n') {
      if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      typeKey(box, Key::Return);
    } else if (unit >= u'a' && unit <= u'z') {
      typeKey(box, static_cast<Key>(unit - u'a'));
    } else if (unit >= u'A' && unit <= u'Z') {
      typeKey(box, static_cast<Key>(unit - u'A'), platform::kShift);
    } else {
      // Any other character comes as an input method or SendInput's Unicode
      // keys deliver it: VK_PACKET, with a surrogate pair as two characters.
      const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() &&
                        text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
      SendKeyStroke(window, VK_PACKET, text.substr(i, pair ? 2 : 1), false);
      if (pair) ++i;
    }
  }
}

void paste(platform::TextBox& box, std::u16string_view text) {
  const HWND window = box.peer().hwnd();
  if (!OpenClipboard(window)) return;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    auto* units = static_cast<char16_t*>(GlobalLock(memory));
    std::copy(text.begin(), text.end(), units);
    units[text.size()] = 0;
    GlobalUnlock(memory);
    if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
  }
  CloseClipboard();
  typeKey(box, Key::V, platform::kCtrl);
}

void press(platform::Control& control, platform::MouseButton button) {
  SendMouse(control, CentreInMouseWindow(control), button, Press::Down, 0);
}

void release(platform::Control& control, platform::MouseButton button) {
  SendMouse(control, CentreInMouseWindow(control), button, Press::Up, 0);
}

void click(platform::Control& control, platform::MouseButton button) {
  press(control, button);
  release(control, button);
}

void doubleClick(platform::Control& control) {
  click(control);
  // A window class without CS_DBLCLKS is sent a second press instead.
  const bool wantsDouble = GetClassLongPtrW(MouseWindowOf(control), GCL_STYLE) & CS_DBLCLKS;
  SendMouse(control, CentreInMouseWindow(control), platform::MouseButton::Left,
            wantsDouble ? Press::Double : Press::Down, 0);
  release(control);
}

void pressAt(platform::Control& control, Point at, platform::MouseButton button, int modifiers) {
  const RECT area = RectInMouseWindow(control);
  SendMouse(control, {area.left + at.x, area.top + at.y}, button, Press::Down, modifiers);
}

platform::Color pixelAt(const platform::Form& form, int x, int y) {
  const Image shown = region(form, {x, y, 1, 1});
  return shown.pixels.empty() ? platform::Color{} : shown.pixels.front();
}

Image region(const platform::Form& form, const Rect& area) {
  const HWND window = WindowOf(form);
  PaintPending(window);
  RECT client{};
  GetClientRect(window, &client);
  const Rect cut = area.intersected(ToRect(client));
  Image image{cut.width, cut.height, {}};
  if (cut.empty()) return image;

  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = cut.width;
  format.bmiHeader.biHeight = -cut.height;  // top row first
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HDC windowDc = GetDC(window);
  const HDC memoryDc = CreateCompatibleDC(windowDc);
  const HBITMAP bitmap = CreateDIBSection(windowDc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    const HGDIOBJ old = SelectObject(memoryDc, bitmap);
    BitBlt(memoryDc, 0, 0, cut.width, cut.height, windowDc, cut.x, cut.y, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    image.pixels.reserve(std::size_t(cut.width) * cut.height);
    for (int i = 0; i < cut.width * cut.height; ++i) {
      const DWORD bgr = pixels[i];
      image.pixels.push_back(platform::rgb((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF));
    }
    SelectObject(memoryDc, old);
  }
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(memoryDc);
  ReleaseDC(window, windowDc);
  return image;
}

Rect rectInForm(const platform::Control& control) {
  const Peer& peer = control.peer();
  const HWND form = WindowOf(control.ParentForm());
  if (!peer.hwnd()) return InForm(peer.container().hwnd(), peer.pixelRect(), form);
  // A control with a window of its own: where the window system has it.
  RECT outer{};
  GetWindowRect(peer.hwnd(), &outer);
  return InForm(HWND_DESKTOP, outer, form);
}

Rect rectInForm(const platform::Line& line) {
  const Peer& peer = line.peer();
  const HWND container = peer.container().hwnd();
  return InForm(container, peer.pixelRect(), GetAncestor(container, GA_ROOT));
}

std::u16string toolTipShown(platform::Control& control) {
  const auto& form = static_cast<const FormPeer&>(control.ParentForm().peer());
  if (!form.tooltips) return {};
  // The tool that the tooltip control finds where the pointer rests.
  TTHITTESTINFOW hit{};
  hit.hwnd = MouseWindowOf(control);
  hit.pt = CentreInMouseWindow(control);
  hit.ti.cbSize = sizeof hit.ti;
  if (!SendMessageW(form.tooltips, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit))) return {};
  std::wstring text(4096, L'\0');
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = hit.ti.hwnd;
  tool.uId = hit.ti.uId;
  tool.lpszText = text.data();
  SendMessageW(form.tooltips, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
  text.resize(std::wcslen(text.c_str()));
  return std::u16string(text.begin(), text.end());
}

std::u16string accessibleName(const platform::Control& control) {
  Accessible found;
  FindAccessible(control, found);
  BSTR name = nullptr;
  if (!found || FAILED(found.object->get_accName(found.child, &name))) return {};
  return FromBstr(name);
}

Role accessibleRole(const platform::Control& control) {
  Accessible found;
  FindAccessible(control, found);
  VARIANT role;
  VariantInit(&role);
  if (!found || FAILED(found.object->get_accRole(found.child, &role)) || role.vt != VT_I4)
    return Role::Other;
  switch (role.lVal) {
    case ROLE_SYSTEM_PUSHBUTTON:
      return Role::Button;
    case ROLE_SYSTEM_STATICTEXT:
      return Role::StaticText;
    case ROLE_SYSTEM_TEXT:
      return Role::EditableText;
    case ROLE_SYSTEM_WINDOW:
    case ROLE_SYSTEM_CLIENT:
      return Role::Window;
    default:
      return Role::Other;
  }
}

bool pressAsScreenReader(platform::Control& control) {
  Accessible found;
  FindAccessible(control, found);
  BSTR action = nullptr;
  if (!found || FAILED(found.object->get_accDefaultAction(found.child, &action))) return false;
  if (FromBstr(action).empty()) return false;
  return SUCCEEDED(found.object->accDoDefaultAction(found.child));
}

std::optional<ModalBox> openModalBox() {
  const HWND box = OpenDialog();
  if (!box) return std::nullopt;
  ModalBox shown{WindowText(box), TextsOf(box), {}};
  if (HWND button = DefaultButtonOf(box)) shown.defaultButton = WindowText(button);
  return shown;
}

bool pressDefaultButton() {
  const HWND box = OpenDialog();
  const HWND button = box ? DefaultButtonOf(box) : nullptr;
  if (!button) return false;
  SendMessageW(button, BM_CLICK, 0, 0);
  return true;
}

void runSoon(std::function<void()> action) {
  auto* held = new std::function<void()>(std::move(action));
  if (!PostMessageW(SoonWindow(), kRunSoon, 0, reinterpret_cast<LPARAM>(held))) delete held;
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(timeoutMs, 0));
  while (true) {
    PumpMessages();
    if (done()) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    // Wakes for any message, and now and then for conditions that no
    // message announces.
    MsgWaitForMultipleObjectsEx(0, nullptr,
                                static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 10)),
                                QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

void runEventsFor(int milliseconds) {
  waitUntil([] { return false; }, milliseconds);
}

bool waitForUnloadedForms(int timeoutMs) {
  return waitUntil([] { return platform::backend::TheRuntime().unloaded.empty(); }, timeoutMs);
}

}  // namespace driver
