// TextView's messages: keys, typed characters, the mouse, the wheel, the
// scroll bars and the right-click menu, each translated into a call of the
// editor, which decides what they do. Input methods are left to
// DefWindowProc, which sends what they compose as WM_CHAR.
#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/win32/automation_api.h"
#include "platform/win32/text_view.h"
#include "platform/win32/text_view_accessible.h"

namespace platform::backend {

namespace {

constexpr UINT_PTR kIdleLayoutTimer = 1;
constexpr UINT_PTR kAutoScrollTimer = 2;

// The menu's texts, each with an access key of its own.
const wchar_t* MenuText(text::MenuItem item) {
  switch (item) {
    case text::MenuItem::Undo:
      return L"&Deshacer";
    case text::MenuItem::Redo:
      return L"&Rehacer";
    case text::MenuItem::Cut:
      return L"Cor&tar";
    case text::MenuItem::Copy:
      return L"&Copiar";
    case text::MenuItem::Paste:
      return L"&Pegar";
    case text::MenuItem::Delete:
      return L"&Eliminar";
    case text::MenuItem::SelectAll:
      return L"&Seleccionar todo";
    case text::MenuItem::Separator:
      break;
  }
  return L"";
}

bool Held(int key) {
  return GetKeyState(key) < 0;
}

text::Modifiers HeldModifiers() {
  text::Modifiers modifiers = text::Modifiers::None;
  if (Held(VK_SHIFT)) modifiers = modifiers | text::Modifiers::Shift;
  if (Held(VK_CONTROL)) modifiers = modifiers | text::Modifiers::Control;
  // AltGr is Control and Alt: with Alt no key is a command, and it types.
  if (Held(VK_MENU)) modifiers = modifiers | text::Modifiers::Alt;
  return modifiers;
}

// The window's keys as the editor's. Return and Tab come as the characters
// they type (WM_CHAR), as the system's edit control takes them.
constexpr std::pair<WPARAM, text::EditorKey> kKeys[] = {
    {VK_LEFT, text::EditorKey::Left},
    {VK_RIGHT, text::EditorKey::Right},
    {VK_UP, text::EditorKey::Up},
    {VK_DOWN, text::EditorKey::Down},
    {VK_HOME, text::EditorKey::Home},
    {VK_END, text::EditorKey::End},
    {VK_PRIOR, text::EditorKey::PageUp},
    {VK_NEXT, text::EditorKey::PageDown},
    {VK_BACK, text::EditorKey::Backspace},
    {VK_DELETE, text::EditorKey::Delete},
    {VK_INSERT, text::EditorKey::Insert},
    {'A', text::EditorKey::A},
    {'C', text::EditorKey::C},
    {'V', text::EditorKey::V},
    {'X', text::EditorKey::X},
    {'Y', text::EditorKey::Y},
    {'Z', text::EditorKey::Z},
};

std::optional<text::EditorKey> KeyOf(WPARAM key) {
  for (const auto& [toolkitKey, editorKey] : kKeys)
    if (toolkitKey == key) return editorKey;
  return std::nullopt;
}

}  // namespace

LRESULT TextView::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  // A pair's first half waits for its second only while characters come: a
  // key, a click or losing the focus puts it in alone.
  const bool interrupts = (message == WM_KEYDOWN && wParam != VK_PACKET) ||
                          message == WM_LBUTTONDOWN || message == WM_KILLFOCUS;
  if (interrupts && pendingHigh_) {
    const char16_t high = pendingHigh_;
    pendingHigh_ = 0;
    editor_.typeText(std::u16string_view(&high, 1));
  }
  switch (message) {
    case WM_PAINT:
      paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painting covers everything
    case WM_SIZE:
      updateViewSize();
      return 0;
    case WM_SETFOCUS:
      focused_ = true;
      showCaret();
      onFocus();
      return 0;
    case WM_KILLFOCUS:
      focused_ = false;
      DestroyCaret();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
    case WM_KEYDOWN:
      if (handleKey(wParam)) return 0;
      break;
    case WM_CHAR:
      handleCharacter(static_cast<wchar_t>(wParam));
      return 0;
    case WM_IME_STARTCOMPOSITION:
      // The input method draws the text being composed in its own window,
      // which goes to the caret, its candidates below it.
      composing_ = true;
      placeInputMethodWindows();
      break;
    case WM_IME_ENDCOMPOSITION:
      composing_ = false;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
      mouse(message, wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_CAPTURECHANGED: {
      // Lost to another window: the button's press ends here.
      POINT at{};
      GetCursorPos(&at);
      ScreenToClient(hwnd_, &at);
      editor_.release(at.x, at.y);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      UINT perNotch = 3;
      SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
      wheelDelta_ += GET_WHEEL_DELTA_WPARAM(wParam);
      const int notches = wheelDelta_ / WHEEL_DELTA;
      wheelDelta_ -= notches * WHEEL_DELTA;
      const auto lines = perNotch == WHEEL_PAGESCROLL
                             ? static_cast<std::ptrdiff_t>(editor_.visibleLines())
                             : static_cast<std::ptrdiff_t>(perNotch);
      editor_.scrollBy(-notches * lines);
      return 0;
    }
    case WM_VSCROLL:
      verticalScroll(wParam);
      return 0;
    case WM_HSCROLL:
      horizontalScroll(wParam);
      return 0;
    case WM_CONTEXTMENU:
      contextMenu(lParam);
      return 0;
    case WM_COMMAND:  // an entry of that menu, chosen
      if (LOWORD(wParam) >= 1 && LOWORD(wParam) <= UINT(text::MenuItem::SelectAll) + 1)
        editor_.choose(text::MenuItem(LOWORD(wParam) - 1));
      return 0;
    case WM_TIMER:
      if (wParam == kIdleLayoutTimer) editor_.continueLayout();
      if (wParam == kAutoScrollTimer) {
        POINT at{};
        GetCursorPos(&at);
        ScreenToClient(hwnd_, &at);
        editor_.autoScroll(at.x, at.y);
      }
      return 0;
    case WM_SETFONT:
      setFont(reinterpret_cast<HFONT>(wParam));
      return 0;
    case WM_DESTROY:
      // A window destroyed by its parent's going lets go of its element at once.
      if (automation_) automation_->disconnect();
      return 0;
    case WM_GETOBJECT:
      if (static_cast<LONG>(lParam) == UiaRootObjectId && automation_)
        return automation_->answer(wParam, lParam);
      return AnswerTextViewObject(hwnd_, wParam, lParam);
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    // What the system's edit control also answers, for other programs.
    case WM_COPY:
      copy();
      return 0;
    case WM_CUT:
      cut();
      return 0;
    case WM_PASTE:
      paste();
      return 0;
    case WM_CLEAR:
      deleteSelection();
      return 0;
    case WM_UNDO:
      undo();
      return TRUE;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

bool TextView::handleKey(WPARAM virtualKey) {
  const std::optional<text::EditorKey> key = KeyOf(virtualKey);
  return key && editor_.key(*key, HeldModifiers());
}

void TextView::handleCharacter(wchar_t character) {
  const auto unit = static_cast<char16_t>(character);
  if (text::IsHighSurrogate(unit)) {
    if (pendingHigh_) {
      const char16_t lone = pendingHigh_;
      editor_.typeText(std::u16string_view(&lone, 1));
    }
    pendingHigh_ = unit;
    return;
  }
  if (pendingHigh_) {
    const char16_t units[] = {pendingHigh_, unit};
    pendingHigh_ = 0;
    if (text::IsLowSurrogate(unit)) {
      editor_.typeText(std::u16string_view(units, 2));
      return;
    }
    editor_.typeText(std::u16string_view(units, 1));
  }
  switch (unit) {
    case u'\r':
    case u'\n':  // Control+Return
      editor_.key(text::EditorKey::Return, HeldModifiers());
      return;
    case u'\t':
      editor_.key(text::EditorKey::Tab, HeldModifiers());
      return;
    default:
      // The other control codes come with keys that are commands.
      editor_.typeText(std::u16string_view(&unit, 1));
  }
}

void TextView::mouse(UINT message, WPARAM keys, POINT at) {
  const auto press = [&](int clicks) {
    if (GetFocus() != hwnd_) SetFocus(hwnd_);
    SetCapture(hwnd_);
    editor_.press(at.x, at.y,
                  {.clicks = clicks,
                   .shift = (keys & MK_SHIFT) != 0,
                   .time = static_cast<std::int64_t>(GetTickCount64()),
                   .interval = GetDoubleClickTime(),
                   .slop = static_cast<double>(GetSystemMetrics(SM_CXDOUBLECLK))});
  };
  switch (message) {
    case WM_LBUTTONDOWN:
      press(1);
      break;
    case WM_LBUTTONDBLCLK:
      press(2);
      break;
    case WM_MOUSEMOVE:
      if (keys & MK_LBUTTON) editor_.move(at.x, at.y);
      break;
    case WM_LBUTTONUP:
      editor_.release(at.x, at.y);
      if (GetCapture() == hwnd_) ReleaseCapture();
      break;
    default:
      break;
  }
}

void TextView::verticalScroll(WPARAM request) {
  SCROLLINFO bar{};
  bar.cbSize = sizeof bar;
  bar.fMask = SIF_TRACKPOS;
  GetScrollInfo(hwnd_, SB_VERT, &bar);
  const auto page = static_cast<std::ptrdiff_t>(editor_.visibleLines());
  switch (LOWORD(request)) {
    case SB_LINEUP:
      return editor_.scrollBy(-1);
    case SB_LINEDOWN:
      return editor_.scrollBy(1);
    case SB_PAGEUP:
      return editor_.scrollBy(-page);
    case SB_PAGEDOWN:
      return editor_.scrollBy(page);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      return editor_.scrollTo(bar.nTrackPos);
    case SB_TOP:
      return editor_.scrollTo(0);
    case SB_BOTTOM:
      return editor_.scrollTo(PTRDIFF_MAX / 2);
    default:
      return;
  }
}

void TextView::horizontalScroll(WPARAM request) {
  SCROLLINFO bar{};
  bar.cbSize = sizeof bar;
  bar.fMask = SIF_TRACKPOS | SIF_PAGE;
  GetScrollInfo(hwnd_, SB_HORZ, &bar);
  // An arrow moves by an average character, as the system's edit control.
  const double step = editor_.sidewaysStep();
  switch (LOWORD(request)) {
    case SB_LINELEFT:
      return editor_.scrollSidewaysBy(-step);
    case SB_LINERIGHT:
      return editor_.scrollSidewaysBy(step);
    case SB_PAGELEFT:
      return editor_.scrollSidewaysBy(-static_cast<double>(bar.nPage));
    case SB_PAGERIGHT:
      return editor_.scrollSidewaysBy(bar.nPage);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      return editor_.scrollSidewaysTo(bar.nTrackPos);
    default:
      return;
  }
}

void TextView::contextMenu(LPARAM where) {
  POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
  if (where == -1) {  // from the keyboard: at the caret
    GetCaretPos(&at);
    at.y += lineHeight();
    ClientToScreen(hwnd_, &at);
  }
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  const HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (const text::MenuEntry& entry : editor_.menu()) {
    if (entry.item == text::MenuItem::Separator) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    AppendMenuW(menu, MF_STRING | (entry.enabled ? MF_ENABLED : MF_GRAYED),
                UINT_PTR(entry.item) + 1, MenuText(entry.item));
  }
  // The chosen entry comes back as a posted WM_COMMAND, as from any menu.
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
  DestroyMenu(menu);
}

}  // namespace platform::backend
