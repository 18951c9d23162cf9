// The Win32 driver's keys, texts, pastes and mouse buttons: messages sent
// straight to the control's window, in the order its message loop would hand
// them over, with the modifiers held in this thread's keyboard state. No
// focus, active window or desktop input is needed, so nothing can stray to
// another window.
#include <windows.h>

#include <cstring>

#include "control_window.h"
#include "driver.h"
#include "platform/core/peer_access.h"
#include "platform/win32/clipboard.h"
#include "platform/win32/peer.h"

namespace driver {

namespace {

// Holds the modifier keys down in this thread's keyboard state, where the
// controls read them (GetKeyState), and lets them go at the end.
class HeldModifiers {
 public:
  explicit HeldModifiers(platform::ShiftMask modifiers) {
    GetKeyboardState(saved_);
    BYTE state[256];
    std::memcpy(state, saved_, sizeof state);
    const auto hold = [&](int key, bool down) { state[key] = down ? 0x80 : 0; };
    hold(VK_SHIFT, platform::Holds(modifiers, platform::ShiftMask::Shift));
    hold(VK_LSHIFT, platform::Holds(modifiers, platform::ShiftMask::Shift));
    hold(VK_CONTROL, platform::Holds(modifiers, platform::ShiftMask::Ctrl));
    hold(VK_LCONTROL, platform::Holds(modifiers, platform::ShiftMask::Ctrl));
    hold(VK_MENU, platform::Holds(modifiers, platform::ShiftMask::Alt));
    hold(VK_LMENU, platform::Holds(modifiers, platform::ShiftMask::Alt));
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
    case Key::KeypadEnter:
      return VK_RETURN;
    case Key::BackSpace:
      return VK_BACK;
    case Key::Delete:
      return VK_DELETE;
    case Key::Insert:
      return VK_INSERT;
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
    case Key::PageUp:
      return VK_PRIOR;
    case Key::PageDown:
      return VK_NEXT;
    case Key::Tab:
      return VK_TAB;
    case Key::Escape:
      return VK_ESCAPE;
    default:
      return 0;
  }
}

// The number pad's Enter is Return's key code with the extended flag.
bool IsExtended(UINT vk, Key key) {
  if (key == Key::KeypadEnter) return true;
  switch (vk) {
    case VK_DELETE:
    case VK_INSERT:
    case VK_PRIOR:
    case VK_NEXT:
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
wchar_t CharacterOf(Key key, platform::ShiftMask modifiers) {
  const bool shift = platform::Holds(modifiers, platform::ShiftMask::Shift);
  const bool ctrl = platform::Holds(modifiers, platform::ShiftMask::Ctrl);
  if (platform::Holds(modifiers, platform::ShiftMask::Alt)) return 0;
  if (key <= Key::Z) {
    const int index = static_cast<int>(key);
    if (ctrl) return static_cast<wchar_t>(1 + index);
    return static_cast<wchar_t>((shift ? L'A' : L'a') + index);
  }
  switch (key) {
    case Key::Return:
    case Key::KeypadEnter:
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
void SendKeyStroke(HWND window, UINT vk, std::u16string_view characters, bool alt, bool extended) {
  const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  const LPARAM flags = LPARAM(1) | (LPARAM(scan) << 16) | (extended ? LPARAM(1) << 24 : 0) |
                       (alt ? LPARAM(1) << 29 : 0);
  const LPARAM releaseFlags = flags | (LPARAM(1) << 30) | (LPARAM(1) << 31);
  SendMessageW(window, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, flags);
  for (char16_t unit : characters) SendMessageW(window, alt ? WM_SYSCHAR : WM_CHAR, unit, flags);
  SendMessageW(window, alt ? WM_SYSKEYUP : WM_KEYUP, vk, releaseFlags);
}

// The mouse: wParam's buttons and modifiers, as the system fills them in.
WPARAM MouseKeys(platform::MouseButton held, bool down, platform::ShiftMask modifiers) {
  WPARAM keys = 0;
  if (down) {
    if (held == platform::MouseButton::Left) keys |= MK_LBUTTON;
    if (held == platform::MouseButton::Right) keys |= MK_RBUTTON;
    if (held == platform::MouseButton::Middle) keys |= MK_MBUTTON;
  }
  if (platform::Holds(modifiers, platform::ShiftMask::Shift)) keys |= MK_SHIFT;
  if (platform::Holds(modifiers, platform::ShiftMask::Ctrl)) keys |= MK_CONTROL;
  return keys;
}

enum class MousePress { Down, Up, Double };

UINT MouseMessage(platform::MouseButton button, MousePress press) {
  switch (button) {
    case platform::MouseButton::Right:
      return press == MousePress::Down ? WM_RBUTTONDOWN
             : press == MousePress::Up ? WM_RBUTTONUP
                                       : WM_RBUTTONDBLCLK;
    case platform::MouseButton::Middle:
      return press == MousePress::Down ? WM_MBUTTONDOWN
             : press == MousePress::Up ? WM_MBUTTONUP
                                       : WM_MBUTTONDBLCLK;
    default:
      return press == MousePress::Down ? WM_LBUTTONDOWN
             : press == MousePress::Up ? WM_LBUTTONUP
                                       : WM_LBUTTONDBLCLK;
  }
}

void SendMouse(const platform::Control& control, POINT at, platform::MouseButton button,
               MousePress press, platform::ShiftMask modifiers) {
  const HWND window = MouseWindowOf(control);
  HeldModifiers held(modifiers);
  const LPARAM where = MAKELPARAM(at.x, at.y);
  // The pointer comes to the point first, with the button held only for a
  // release.
  SendMessageW(window, WM_MOUSEMOVE, MouseKeys(button, press == MousePress::Up, modifiers), where);
  SendMessageW(window, MouseMessage(button, press),
               MouseKeys(button, press != MousePress::Up, modifiers), where);
}

}  // namespace

void TypeKey(platform::TextBox& box, Key key, platform::ShiftMask modifiers) {
  HeldModifiers held(modifiers);
  const wchar_t character = CharacterOf(key, modifiers);
  const char16_t text[1] = {static_cast<char16_t>(character)};
  const UINT vk = VirtualKey(key);
  SendKeyStroke(platform::backend::PeerAccess::Of(box).hwnd(), vk,
                std::u16string_view(text, character ? 1 : 0),
                platform::Holds(modifiers, platform::ShiftMask::Alt), IsExtended(vk, key));
}

void TypeText(platform::TextBox& box, std::u16string_view text) {
  const HWND window = platform::backend::PeerAccess::Of(box).hwnd();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u'\r' || unit == u'\n') {
      if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      TypeKey(box, Key::Return);
    } else if (unit >= u'a' && unit <= u'z') {
      TypeKey(box, static_cast<Key>(unit - u'a'));
    } else if (unit >= u'A' && unit <= u'Z') {
      TypeKey(box, static_cast<Key>(unit - u'A'), platform::ShiftMask::Shift);
    } else {
      // Any other character comes as an input method or SendInput's Unicode
      // keys deliver it: VK_PACKET, with a surrogate pair as two characters.
      const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() &&
                        text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
      SendKeyStroke(window, VK_PACKET, text.substr(i, pair ? 2 : 1), false, false);
      if (pair) ++i;
    }
  }
}

void Paste(platform::TextBox& box, std::u16string_view text) {
  if (!platform::backend::PutTextOnClipboard(platform::backend::PeerAccess::Of(box).hwnd(), text))
    return;
  TypeKey(box, Key::V, platform::ShiftMask::Ctrl);
}

std::u16string_view ClipboardCarries(std::u16string_view text) {
  // CF_UNICODETEXT is a NUL-terminated string: what follows a NUL is lost.
  return text.substr(0, text.find(u'\0'));
}

void Press(platform::Control& control, platform::MouseButton button) {
  SendMouse(control, CentreInMouseWindow(control), button, MousePress::Down,
            platform::ShiftMask::None);
}

void Release(platform::Control& control, platform::MouseButton button) {
  SendMouse(control, CentreInMouseWindow(control), button, MousePress::Up,
            platform::ShiftMask::None);
}

void Click(platform::Control& control, platform::MouseButton button) {
  Press(control, button);
  Release(control, button);
}

void DoubleClick(platform::Control& control) {
  Click(control);
  // A window class without CS_DBLCLKS is sent a second press instead.
  const bool wantsDouble = GetClassLongPtrW(MouseWindowOf(control), GCL_STYLE) & CS_DBLCLKS;
  SendMouse(control, CentreInMouseWindow(control), platform::MouseButton::Left,
            wantsDouble ? MousePress::Double : MousePress::Down, platform::ShiftMask::None);
  Release(control);
}

void PressAt(platform::Control& control, Point at, platform::MouseButton button,
             platform::ShiftMask modifiers) {
  const RECT area = RectInMouseWindow(control);
  SendMouse(control, {area.left + at.x, area.top + at.y}, button, MousePress::Down, modifiers);
}

}  // namespace driver
