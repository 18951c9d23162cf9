// The window behind a TextBox: a child window over the toolkit-neutral editor
// (platform/text/editor.h), which decides what every key, click and menu
// entry does, what scrolls and what each visible line paints. This class
// translates the window's messages into the editor's calls and is the
// editor's surface: it measures and draws lines (into a bitmap, then onto
// the screen at once), places the system's caret, which blinks by itself,
// keeps the scroll bars, reaches the clipboard and drags text in and out
// (text_drag_drop.h).
//
// Lines are shaped, measured and drawn by one TextLineShaper (Uniscribe),
// which the editor's layout also asks, so what is hit-tested is what is
// drawn (text_line_shaper.cpp).
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/editor.h"
#include "platform/win32/text_drag_drop.h"
#include "platform/win32/text_line_shaper.h"
#include "platform/win32/text_view_automation.h"

namespace platform::backend {

inline constexpr wchar_t kTextViewClass[] = L"ZuruvarTextView";

class TextView : private text::EditorSurface {
 public:
  // Makes the window, a child of `parent` with `style` (WS_CHILD and more).
  TextView(HWND parent, DWORD style, const RECT& area);
  TextView(const TextView&) = delete;
  TextView& operator=(const TextView&) = delete;
  ~TextView() override;

  // The view whose window `window` is, or null.
  static TextView* FromWindow(HWND window);

  HWND hwnd() const { return hwnd_; }
  text::Editor& editor() { return editor_; }
  const text::TextEditing& editing() const { return editor_.editing(); }
  text::TextLayout& layout() { return editor_.layout(); }
  int lineHeight() const { return static_cast<int>(editor_.lineHeight()); }
  HFONT font() const { return font_; }  // null: the system's GUI font
  COLORREF textColor() const { return textColor_; }
  COLORREF backColor() const { return backColor_; }

  // The whole text, as an edit that can be undone.
  void setAll(std::u16string_view text) { editor_.setAll(text); }
  // Multi-line: Return types a break. Wrapping: at the window's width.
  void setMultiLine(bool multiLine) { editor_.setMultiLine(multiLine); }
  void setWrapping(bool wrapping) { editor_.setWrapping(wrapping); }
  // Whether the window has its vertical bar, which the view then keeps.
  void setVerticalBar(bool shown);
  void setFont(HFONT font);
  void setColors(COLORREF text, COLORREF back);

  void copy() { editor_.perform(text::Command::Copy); }
  void cut() { editor_.perform(text::Command::Cut); }
  void paste() { editor_.perform(text::Command::Paste); }
  void undo() { editor_.perform(text::Command::Undo); }
  void redo() { editor_.perform(text::Command::Redo); }
  void deleteSelection() { editor_.perform(text::Command::DeleteSelection); }
  void selectAll() { editor_.perform(text::Command::SelectAll); }

  // The client area as its paint draws it, into `dc` at its origin.
  void paintInto(HDC dc);

  // What the system calls when text is dragged over the window (null when
  // OLE could not start).
  IDropTarget* dropTarget() const { return dragDrop_ ? dragDrop_->target() : nullptr; }

  // After every change of the text, by the user or by setAll.
  std::function<void()> onEdited = [] {};
  // When the window takes the keyboard focus.
  std::function<void()> onFocus = [] {};
  // What UI Automation clients call the box.
  std::function<std::u16string()> automationName = [] { return std::u16string(); };
  // Its UI Automation element (null when the window could not be made).
  TextViewAutomation* automation() const { return automation_.get(); }

 private:
  class Listener;

  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool handleKey(WPARAM virtualKey);
  void handleCharacter(wchar_t unit);
  void mouse(UINT message, WPARAM keys, POINT at);
  void verticalScroll(WPARAM request);
  void horizontalScroll(WPARAM request);
  void contextMenu(LPARAM where);

  // text::EditorSurface
  void paintLine(const text::ScreenLine& line, const text::LinePaint& paint) override;
  void invalidate() override;
  void placeCaret(const text::Rect& caret, bool shown) override;
  void setScrollBars(const text::ScrollBars& bars) override;
  std::optional<std::u16string> clipboardText() override;
  bool clipboardHasText() override;
  void setClipboardText(std::u16string_view text) override;
  void setIdleLayout(bool running) override;
  void setAutoScroll(bool running) override;
  text::DropEffect dragText(std::u16string_view text) override;
  void beep() override;

  void rebuildMetrics();
  void updateViewSize();
  void showCaret();
  // The input method's composition and candidate windows, at the caret.
  void placeInputMethodWindows();
  void paint();
  void paintArea(HDC screen, const RECT& dirty);

  HWND hwnd_ = nullptr;
  std::unique_ptr<TextLineShaper> shaper_;  // before the editor, whose layout asks it
  text::Editor editor_{*this};
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<TextDragDrop> dragDrop_;
  std::unique_ptr<TextViewAutomation> automation_;
  // The font selected, for measuring and shaping; the lines are drawn into
  // it too (the paint bitmap selected), as the shaper's analyses were made
  // in it.
  HDC measureDc_ = nullptr;
  bool painting_ = false;
  HFONT font_ = nullptr;
  COLORREF textColor_ = RGB(0, 0, 0);
  COLORREF backColor_ = RGB(255, 255, 255);
  bool verticalBar_ = true;
  bool focused_ = false;
  bool composing_ = false;       // between the input method's start and end of a composition
  POINT caret_{-32000, -32000};  // where the caret goes, in the window
  int wheelDelta_ = 0;           // what the wheel turned short of a notch
  char16_t pendingHigh_ = 0;     // the first half of a pair typed as two characters
};

}  // namespace platform::backend
