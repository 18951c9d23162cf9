// What the Win32 driver reads of a text box's screen lines, and its scrolls:
// the lines from the view's layout, the first one shown from its scroll bar,
// which the view keeps at its top line, and scrolls as the bar's arrows send
// them.
#include <windows.h>

#include <algorithm>
#include <climits>

#include "driver.h"
#include "platform/core/peer_access.h"
#include "platform/win32/peer.h"
#include "platform/win32/text_view.h"
#include "text_position.h"

namespace driver {

namespace {

using platform::backend::PeerAccess;
using platform::backend::TextView;

TextView& ViewOf(const platform::TextBox& box) {
  return *TextView::FromWindow(PeerAccess::Of(box).hwnd());
}

int BarPosition(HWND window) {
  SCROLLINFO bar{};
  bar.cbSize = sizeof bar;
  bar.fMask = SIF_POS;
  GetScrollInfo(window, SB_VERT, &bar);
  return bar.nPos;
}

}  // namespace

std::size_t ScreenLineCount(platform::TextBox& box) {
  TextView& view = ViewOf(box);
  view.layout().lineOf(view.editing().text().size());
  return view.layout().lineCount();
}

std::size_t ScreenLineOf(platform::TextBox& box, std::size_t position) {
  TextView& view = ViewOf(box);
  return view.layout().lineOf(StoredPosition(view.editing().text(), position));
}

Selection SelectionOf(const platform::TextBox& box) {
  const platform::text::TextEditing& editing = ViewOf(box).editing();
  return {editing.cursor(), editing.anchor()};
}

std::size_t FirstShownLine(const platform::TextBox& box) {
  return static_cast<std::size_t>(BarPosition(PeerAccess::Of(box).hwnd()));
}

void ScrollToLine(platform::TextBox& box, std::size_t line) {
  const HWND window = PeerAccess::Of(box).hwnd();
  const int goal = static_cast<int>(std::min<std::size_t>(line, INT_MAX));
  // One line at a time, until the goal or the end, where the bar stops.
  for (int at = BarPosition(window); at != goal;) {
    SendMessageW(window, WM_VSCROLL, at < goal ? SB_LINEDOWN : SB_LINEUP, 0);
    const int now = BarPosition(window);
    if (now == at) break;
    at = now;
  }
}

void HideTextCursor(platform::TextBox& box) {
  // The system's caret, which only a box with the focus has.
  HideCaret(PeerAccess::Of(box).hwnd());
}

std::size_t CursorPosition(const platform::TextBox& box) {
  const platform::text::TextEditing& editing = ViewOf(box).editing();
  return TextPosition(editing.text(), editing.cursor());
}

int CursorColumn(platform::TextBox&) {
  // The system's caret, in the view's client area, where pressAt counts.
  POINT caret{};
  GetCaretPos(&caret);
  return caret.x;
}

}  // namespace driver
