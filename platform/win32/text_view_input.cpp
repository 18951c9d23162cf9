// TextView's messages: keys, typed characters, the mouse, the wheel, the
// scroll bars and the right-click menu, each turned into a command of the
// editing core or a cursor move. Input methods are left to DefWindowProc,
// which sends what they compose as WM_CHAR.
#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/text/cursor_moves.h"
#include "platform/win32/text_view.h"
#include "platform/win32/text_view_accessible.h"

namespace platform::backend {

namespace {

constexpr wchar_t kMenuUndo[] = L"&Deshacer";
constexpr wchar_t kMenuRedo[] = L"&Rehacer";
constexpr wchar_t kMenuCut[] = L"Cor&tar";
constexpr wchar_t kMenuCopy[] = L"&Copiar";
constexpr wchar_t kMenuPaste[] = L"&Pegar";
constexpr wchar_t kMenuDelete[] = L"&Eliminar";
constexpr wchar_t kMenuSelectAll[] = L"&Seleccionar todo";

enum MenuCommand : UINT { kUndo = 1, kRedo, kCut, kCopy, kPaste, kDelete, kSelectAll };

bool Held(int key) {
  return GetKeyState(key) < 0;
}

// Which of the toolkit's keys move the cursor.
constexpr std::pair<WPARAM, text::CursorKey> kCursorKeys[] = {
    {VK_LEFT, text::CursorKey::Left},    {VK_RIGHT, text::CursorKey::Right},
    {VK_HOME, text::CursorKey::Home},    {VK_END, text::CursorKey::End},
    {VK_UP, text::CursorKey::Up},        {VK_DOWN, text::CursorKey::Down},
    {VK_PRIOR, text::CursorKey::PageUp}, {VK_NEXT, text::CursorKey::PageDown},
};

std::optional<text::CursorKey> CursorKeyOf(WPARAM key) {
  for (const auto& [toolkitKey, cursorKey] : kCursorKeys)
    if (toolkitKey == key) return cursorKey;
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
    edit([&] { return editing_.type(std::u16string_view(&high, 1)); });
  }
  switch (message) {
    case WM_PAINT:
      paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painting covers everything
    case WM_SIZE:
      layout_->setWidth(textWidth());
      ensureCursorVisible();
      scrollTo(static_cast<std::ptrdiff_t>(topLine_));
      return 0;
    case WM_SETFOCUS:
      focused_ = true;
      CreateCaret(hwnd_, nullptr, 1, lineHeight_);
      placeCaret();
      ShowCaret(hwnd_);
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
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
      mouse(message, wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_CAPTURECHANGED:
      selecting_ = false;
      return 0;
    case WM_MOUSEWHEEL: {
      UINT perNotch = 3;
      SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
      wheelDelta_ += GET_WHEEL_DELTA_WPARAM(wParam);
      const int notches = wheelDelta_ / WHEEL_DELTA;
      wheelDelta_ -= notches * WHEEL_DELTA;
      const std::ptrdiff_t lines =
          perNotch == WHEEL_PAGESCROLL ? visibleLines() : static_cast<std::ptrdiff_t>(perNotch);
      scrollTo(static_cast<std::ptrdiff_t>(topLine_) - notches * lines);
      return 0;
    }
    case WM_VSCROLL: {
      SCROLLINFO bar{};
      bar.cbSize = sizeof bar;
      bar.fMask = SIF_TRACKPOS;
      GetScrollInfo(hwnd_, SB_VERT, &bar);
      const auto top = static_cast<std::ptrdiff_t>(topLine_);
      switch (LOWORD(wParam)) {
        case SB_LINEUP:
          scrollTo(top - 1);
          break;
        case SB_LINEDOWN:
          scrollTo(top + 1);
          break;
        case SB_PAGEUP:
          scrollTo(top - visibleLines());
          break;
        case SB_PAGEDOWN:
          scrollTo(top + visibleLines());
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          scrollTo(bar.nTrackPos);
          break;
        case SB_TOP:
          scrollTo(0);
          break;
        case SB_BOTTOM:
          scrollTo(PTRDIFF_MAX / 2);
          break;
        default:
          break;
      }
      return 0;
    }
    case WM_HSCROLL: {
      SCROLLINFO bar{};
      bar.cbSize = sizeof bar;
      bar.fMask = SIF_TRACKPOS | SIF_PAGE;
      GetScrollInfo(hwnd_, SB_HORZ, &bar);
      const int step = std::max(1, lineHeight_);
      switch (LOWORD(wParam)) {
        case SB_LINELEFT:
          scrollX_ -= step;
          break;
        case SB_LINERIGHT:
          scrollX_ += step;
          break;
        case SB_PAGELEFT:
          scrollX_ -= static_cast<int>(bar.nPage);
          break;
        case SB_PAGERIGHT:
          scrollX_ += static_cast<int>(bar.nPage);
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          scrollX_ = bar.nTrackPos;
          break;
        default:
          break;
      }
      scrollX_ = std::max(0, scrollX_);
      updateScrollRange();
      placeCaret();
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    }
    case WM_CONTEXTMENU:
      contextMenu(lParam);
      return 0;
    case WM_COMMAND:  // an entry of that menu, chosen
      menuCommand(LOWORD(wParam));
      return 0;
    case WM_TIMER:
      continueLayout();
      return 0;
    case WM_SETFONT:
      setFont(reinterpret_cast<HFONT>(wParam));
      return 0;
    case WM_GETOBJECT:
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

bool TextView::handleKey(WPARAM key) {
  const bool control = Held(VK_CONTROL);
  const bool shift = Held(VK_SHIFT);
  // AltGr is Ctrl and Alt, and types.
  const bool command = control && !Held(VK_MENU);
  if (handleMovement(key, shift, control)) return true;
  switch (key) {
    case 'A':
      if (command) selectAll();
      return command;
    case 'C':
      if (command) copy();
      return command;
    case 'X':
      if (command) cut();
      return command;
    case 'V':
      if (command) paste();
      return command;
    case 'Z':
      if (command && shift) {
        redo();
      } else if (command) {
        undo();
      }
      return command;
    case 'Y':
      if (command) redo();
      return command;
    case VK_INSERT:
      if (control && !shift) copy();
      if (shift && !control) paste();
      return true;
    case VK_DELETE:
      if (shift && !control) {
        cut();
      } else if (control) {
        edit([this] { return editing_.deleteWordForward(); });
      } else {
        edit([this] { return editing_.deleteForward(); });
      }
      return true;
    case VK_BACK:
      if (control) {
        edit([this] { return editing_.deleteWordBackward(); });
      } else {
        edit([this] { return editing_.deleteBackward(); });
      }
      return true;
    default:
      return false;
  }
}

bool TextView::handleMovement(WPARAM virtualKey, bool extend, bool control) {
  const std::optional<text::CursorKey> key = CursorKeyOf(virtualKey);
  if (!key) return false;
  const text::CursorStep step = text::StepFor(*key, control, editing_, *layout_, visibleLines());
  if (step.byLines) {
    moveByLines(step.lines, extend);
  } else {
    moveCursor(step.position, extend);
  }
  return true;
}

void TextView::handleCharacter(wchar_t character) {
  const auto unit = static_cast<char16_t>(character);
  if (text::IsHighSurrogate(unit)) {
    if (pendingHigh_) {
      const char16_t lone = pendingHigh_;
      edit([&] { return editing_.type(std::u16string_view(&lone, 1)); });
    }
    pendingHigh_ = unit;
    return;
  }
  if (pendingHigh_) {
    const char16_t units[] = {pendingHigh_, unit};
    pendingHigh_ = 0;
    if (text::IsLowSurrogate(unit)) {
      edit([&] { return editing_.type(std::u16string_view(units, 2)); });
      return;
    }
    edit([&] { return editing_.type(std::u16string_view(units, 1)); });
  }
  switch (unit) {
    case u'\r':
    case u'\n':  // Ctrl+Return
      if (multiLine_) edit([&] { return editing_.type(u"\n"); });
      return;
    case u'\t':
      edit([&] { return editing_.type(u"\t"); });
      return;
    default:
      // The other control codes come with keys that are commands.
      if (unit < 0x20 || unit == 0x7F) return;
      edit([&] { return editing_.type(std::u16string_view(&unit, 1)); });
  }
}

void TextView::moveCursor(std::size_t position, bool extend) {
  editing_.setCursor(position, extend);
  afterCursorMove();
}

void TextView::moveByLines(std::ptrdiff_t lines, bool extend) {
  const text::LineMove move = text::MoveByLines(editing_, *layout_, lines, goalX_);
  editing_.setCursor(move.position, extend);
  if (std::abs(lines) > 1) scrollTo(static_cast<std::ptrdiff_t>(topLine_) + lines);
  afterCursorMove();
  goalX_ = move.goalX;
}

std::size_t TextView::positionAtPoint(POINT at) {
  const auto row = static_cast<std::ptrdiff_t>(std::floor(static_cast<double>(at.y) / lineHeight_));
  const std::ptrdiff_t line = static_cast<std::ptrdiff_t>(topLine_) + row;
  return text::PositionOnLine(editing_, *layout_, line, at.x + scrollX_);
}

void TextView::mouse(UINT message, WPARAM keys, POINT at) {
  switch (message) {
    case WM_LBUTTONDOWN:
      if (GetFocus() != hwnd_) SetFocus(hwnd_);
      SetCapture(hwnd_);
      selecting_ = true;
      moveCursor(positionAtPoint(at), keys & MK_SHIFT);
      break;
    case WM_MOUSEMOVE: {
      if (!selecting_ || !(keys & MK_LBUTTON)) break;
      // Dragging past the top or the bottom scrolls a line a move.
      RECT client{};
      GetClientRect(hwnd_, &client);
      if (at.y < 0) scrollTo(static_cast<std::ptrdiff_t>(topLine_) - 1);
      if (at.y >= client.bottom) scrollTo(static_cast<std::ptrdiff_t>(topLine_) + 1);
      editing_.setCursor(positionAtPoint(at), true);
      placeCaret();
      InvalidateRect(hwnd_, nullptr, FALSE);
      break;
    }
    case WM_LBUTTONUP:
      selecting_ = false;
      if (GetCapture() == hwnd_) ReleaseCapture();
      break;
    case WM_LBUTTONDBLCLK: {
      const auto [start, end] = editing_.wordAround(positionAtPoint(at));
      editing_.select(start, end);
      afterCursorMove();
      break;
    }
    default:
      break;
  }
}

void TextView::contextMenu(LPARAM where) {
  POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
  if (where == -1) {  // from the keyboard: at the caret
    GetCaretPos(&at);
    at.y += lineHeight_;
    ClientToScreen(hwnd_, &at);
  }
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  const HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const bool selection = editing_.hasSelection();
  const auto add = [menu](UINT id, const wchar_t* text, bool enabled) {
    AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, text);
  };
  add(kUndo, kMenuUndo, editing_.canUndo());
  add(kRedo, kMenuRedo, editing_.canRedo());
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  add(kCut, kMenuCut, selection);
  add(kCopy, kMenuCopy, selection);
  add(kPaste, kMenuPaste, IsClipboardFormatAvailable(CF_UNICODETEXT));
  add(kDelete, kMenuDelete, selection);
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  add(kSelectAll, kMenuSelectAll, editing_.text().size() > 0);
  // The chosen entry comes back as a posted WM_COMMAND, as from any menu.
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
  DestroyMenu(menu);
}

void TextView::menuCommand(UINT command) {
  switch (command) {
    case kUndo:
      undo();
      break;
    case kRedo:
      redo();
      break;
    case kCut:
      cut();
      break;
    case kCopy:
      copy();
      break;
    case kPaste:
      paste();
      break;
    case kDelete:
      deleteSelection();
      break;
    case kSelectAll:
      selectAll();
      break;
    default:
      break;
  }
}

}  // namespace platform::backend
