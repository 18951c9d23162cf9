// The window behind a TextBox: a child window that shows the screen lines of
// a text laid out by platform/text, paints only those in view (into a bitmap,
// then onto the screen at once) and turns keys, the mouse and the clipboard
// into edits of it. The text, its cursor, undo and wrapping are the
// toolkit-neutral core's; this class paints and listens.
//
// Glyphs are measured with the DC's own widths, one code unit or pair at a
// time, and drawn with those widths given to ExtTextOutW, so each one stands
// where the layout put it. The caret is the system's, which blinks by itself.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/advances.h"
#include "platform/text/text_editing.h"
#include "platform/text/text_layout.h"

namespace platform::backend {

inline constexpr wchar_t kTextViewClass[] = L"ZuruvarTextView";

class TextView {
 public:
  // Makes the window, a child of `parent` with `style` (WS_CHILD and more).
  TextView(HWND parent, DWORD style, const RECT& area);
  TextView(const TextView&) = delete;
  TextView& operator=(const TextView&) = delete;
  ~TextView();

  // The view whose window `window` is, or null.
  static TextView* FromWindow(HWND window);

  HWND hwnd() const { return hwnd_; }
  const text::TextEditing& editing() const { return editing_; }
  text::TextLayout& layout() { return *layout_; }
  int lineHeight() const { return lineHeight_; }

  // The whole text, as an edit that can be undone.
  void setAll(std::u16string_view text);
  // Multi-line: Return types a break. Wrapping: at the window's width.
  void setMultiLine(bool multiLine);
  void setWrapping(bool wrapping);
  // Whether the window has its vertical bar, which the view then keeps.
  void setVerticalBar(bool shown);
  void setFont(HFONT font);
  void setColors(COLORREF text, COLORREF back);

  void copy();
  void cut();
  void paste();
  void undo();
  void redo();
  void deleteSelection();
  void selectAll();

  // After every change of the text, by the user or by setAll.
  std::function<void()> onEdited = [] {};
  // When the window takes the keyboard focus.
  std::function<void()> onFocus = [] {};

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool handleKey(WPARAM key);
  bool handleMovement(WPARAM virtualKey, bool extend, bool control);
  void handleCharacter(wchar_t unit);
  void mouse(UINT message, WPARAM keys, POINT at);
  void contextMenu(LPARAM where);
  void menuCommand(UINT command);

  void rebuildMetrics();
  void afterChange(const text::Change& change);
  void afterCursorMove();
  void moveCursor(std::size_t position, bool extend);
  void moveByLines(std::ptrdiff_t lines, bool extend);
  void scrollTo(std::ptrdiff_t line);
  void ensureCursorVisible();
  void updateScrollRange();
  void continueLayout();
  void placeCaret();
  std::size_t positionAtPoint(POINT at);
  int visibleLines() const;
  double textWidth() const;

  void paint();
  void paintLine(HDC dc, std::size_t line, int y, int width);

  HWND hwnd_ = nullptr;
  text::TextEditing editing_;
  std::unique_ptr<text::Advances> advances_;
  std::unique_ptr<text::TextLayout> layout_;
  HDC measureDc_ = nullptr;  // the font selected, for measuring
  HFONT font_ = nullptr;
  COLORREF textColor_ = RGB(0, 0, 0);
  COLORREF backColor_ = RGB(255, 255, 255);
  bool multiLine_ = true;
  bool wrapping_ = true;
  bool verticalBar_ = true;
  bool focused_ = false;
  bool selecting_ = false;
  int lineHeight_ = 1;
  std::size_t topLine_ = 0;
  int scrollX_ = 0;           // pixels scrolled sideways, when not wrapping
  double goalX_ = -1;         // where up and down aim, while they repeat
  int wheelDelta_ = 0;        // what the wheel turned short of a notch
  char16_t pendingHigh_ = 0;  // the first half of a pair typed as two characters
  std::vector<wchar_t> runUnits_;
  std::vector<INT> runWidths_;
};

}  // namespace platform::backend
