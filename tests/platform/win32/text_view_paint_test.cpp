// What the Win32 text box repaints on a real (Wine) window: its scroll bar
// only when the bar's values change (setting it draws it at once), after a
// key only the rows it changed (the window's update region), a part of the
// view repainted alone as the whole paint draws it and nothing around it,
// and after any edit no stale pixel: the window shows what a whole repaint
// shows.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "message_pump.h"
#include "platform/application.h"
#include "platform/text_box.h"
#include "platform/win32/clipboard.h"
#include "platform/win32/text_view.h"

namespace {

// Magenta reads the same as a COLORREF (0x00BBGGRR) and as a 32-bit DIB's
// pixel (0x00RRGGBB).
constexpr COLORREF kMarker = RGB(255, 0, 255);

class BoxForm : public platform::Form {
 public:
  BoxForm() {
    setClientSize(6000, 4000);
    txt.Move(0, 0, 6000, 4000);
  }
  platform::TextBox txt{*this};
};

std::u16string NumberedLines(int count) {
  std::u16string text;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) text += u"\r\n";
    for (const char c : "linea " + std::to_string(i)) text += static_cast<char16_t>(c);
  }
  return text;
}

class TextViewPaintTest : public testing::Test {
 public:
  void SetUp() override {
    form.Show();
    const HWND window = reinterpret_cast<HWND>(form.hWnd());
    view = platform::backend::TextView::FromWindow(
        FindWindowExW(window, nullptr, platform::backend::kTextViewClass, nullptr));
    ASSERT_NE(view, nullptr);
    box = view->hwnd();
    SetFocus(box);
    settle();
  }
  void TearDown() override { form.Unload(); }

  // A key's press and release, with Shift and Ctrl held as asked.
  void key(UINT vk, bool shift = false, bool ctrl = false) {
    BYTE saved[256];
    GetKeyboardState(saved);
    BYTE state[256];
    std::copy(std::begin(saved), std::end(saved), std::begin(state));
    state[VK_SHIFT] = shift ? 0x80 : 0;
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(state);
    SendMessageW(box, WM_KEYDOWN, vk, 1);
    SendMessageW(box, WM_KEYUP, vk, 1);
    SetKeyboardState(saved);
  }
  void toTextEnd() { key(VK_END, false, true); }
  void type(std::u16string_view units) {
    for (const char16_t unit : units) SendMessageW(box, WM_CHAR, unit, 1);
  }
  // Every waiting paint done, the idle layout included.
  void settle() {
    message_pump::PumpFor(std::chrono::milliseconds(50));
    UpdateWindow(box);
  }

  // The client area's pixels as the window shows them (0x00RRGGBB, row by
  // row), the caret hidden.
  std::vector<COLORREF> pixels() {
    HideCaret(box);
    RECT client{};
    GetClientRect(box, &client);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = client.right;
    format.bmiHeader.biHeight = -client.bottom;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HDC dc = GetDC(box);
    const HDC memory = CreateCompatibleDC(dc);
    const HBITMAP bitmap = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* first = static_cast<const COLORREF*>(bits);
    std::vector<COLORREF> read(first, first + client.right * client.bottom);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(box, dc);
    ShowCaret(box);
    return read;
  }
  std::vector<COLORREF> wholeRepaint() {
    InvalidateRect(box, nullptr, FALSE);
    UpdateWindow(box);
    return pixels();
  }

  // A square of the marker's colour over the middle of the vertical bar,
  // in the window's own coordinates; true while it is still there.
  POINT barMiddle() {
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    GetScrollBarInfo(box, OBJID_VSCROLL, &bar);
    RECT window{};
    GetWindowRect(box, &window);
    return {(bar.rcScrollBar.left + bar.rcScrollBar.right) / 2 - window.left,
            (bar.rcScrollBar.top + bar.rcScrollBar.bottom) / 2 - window.top};
  }
  void markBar() {
    const POINT at = barMiddle();
    const HDC dc = GetWindowDC(box);
    const HBRUSH brush = CreateSolidBrush(kMarker);
    const RECT square{at.x - 2, at.y - 2, at.x + 2, at.y + 2};
    FillRect(dc, &square, brush);
    DeleteObject(brush);
    ReleaseDC(box, dc);
  }
  bool barMarked() {
    const POINT at = barMiddle();
    const HDC dc = GetWindowDC(box);
    const COLORREF color = GetPixel(dc, at.x, at.y);
    ReleaseDC(box, dc);
    return color == kMarker;
  }

  BoxForm form;
  platform::backend::TextView* view = nullptr;
  HWND box = nullptr;
};

struct BarCase {
  const char* name;
  std::function<void(TextViewPaintTest&)> step;
  bool redrawn;  // the step changes the bar's values
};

TEST_F(TextViewPaintTest, TheScrollBarIsDrawnAgainOnlyWhenItsValuesChange) {
  const std::vector<BarCase> cases = {
      {"a letter typed inside a line", [](TextViewPaintTest& t) { t.type(u"x"); }, false},
      {"BackSpace inside a line", [](TextViewPaintTest& t) { t.key(VK_BACK); }, false},
      {"the cursor moved along its line", [](TextViewPaintTest& t) { t.key(VK_LEFT); }, false},
      {"a selection made on the line", [](TextViewPaintTest& t) { t.key(VK_HOME, true); }, false},
      {"Return: a line more", [](TextViewPaintTest& t) { t.type(u"\r"); }, true},
      {"a line removed",
       [](TextViewPaintTest& t) {
         t.key(VK_UP, true);
         t.key(VK_DELETE);
       },
       true},
      {"scrolled to the top", [](TextViewPaintTest& t) { t.key(VK_PRIOR); }, true},
  };
  for (const BarCase& one : cases) {
    form.txt.setText(NumberedLines(40));
    // The cursor at the end, the view scrolled to it, all laid out.
    toTextEnd();
    settle();
    markBar();
    ASSERT_TRUE(barMarked()) << one.name << ": the marker must be on the bar to begin with";
    one.step(*this);
    settle();
    EXPECT_EQ(!barMarked(), one.redrawn) << one.name;
  }
}

struct RowsCase {
  const char* name;
  std::function<void(TextViewPaintTest&)> step;
  int firstRow;  // the rows left to repaint, in the view; none when last < first
  int lastRow;
};

TEST_F(TextViewPaintTest, AnEditOrAMoveLeavesOnlyTheRowsItChangedToRepaint) {
  // Five short lines, the cursor at the end of the third (view row 2).
  const std::vector<RowsCase> cases = {
      {"a letter typed", [](TextViewPaintTest& t) { t.type(u"x"); }, 2, 2},
      {"BackSpace", [](TextViewPaintTest& t) { t.key(VK_BACK); }, 2, 2},
      {"a selection made on the line", [](TextViewPaintTest& t) { t.key(VK_LEFT, true); }, 2, 2},
      {"Return: the lines below move down", [](TextViewPaintTest& t) { t.type(u"\r"); }, 2, 5},
      {"Delete at the line's end: the lines below move up",
       [](TextViewPaintTest& t) { t.key(VK_DELETE); }, 2, 4},
      {"a selection grown onto the line above", [](TextViewPaintTest& t) { t.key(VK_UP, true); }, 1,
       2},
  };
  const int pitch = view->lineHeight();
  RECT client{};
  GetClientRect(box, &client);
  for (const RowsCase& one : cases) {
    form.txt.setText(NumberedLines(5));
    key(VK_HOME, false, true);
    key(VK_DOWN);
    key(VK_DOWN);
    key(VK_END);
    settle();
    one.step(*this);
    RECT left{};
    const bool any = GetUpdateRect(box, &left, FALSE);
    ASSERT_TRUE(any) << one.name << ": nothing to repaint";
    EXPECT_EQ(left.top, one.firstRow * pitch) << one.name;
    EXPECT_EQ(left.bottom, (one.lastRow + 1) * pitch) << one.name;
    EXPECT_EQ(left.left, 0) << one.name;
    EXPECT_EQ(left.right, client.right) << one.name;
    settle();
  }
}

TEST_F(TextViewPaintTest, APartRepaintedAloneIsDrawnAsInTheWholePaintAndNothingAroundIt) {
  form.txt.setText(NumberedLines(30));
  // A selection and a wrapped line, so that the part crosses highlight and
  // text; its corner on no row's or glyph's edge.
  type(u"  una linea bastante larga para que el cuadro la parta en dos o tres filas de texto");
  key(VK_LEFT, true);
  key(VK_LEFT, true);
  key(VK_UP, true);
  settle();
  // The caret, drawn over the window by inverting it, would stand out from
  // the marker's colour.
  HideCaret(box);
  const std::vector<COLORREF> whole = wholeRepaint();
  RECT client{};
  GetClientRect(box, &client);
  const HDC dc = GetDC(box);
  const HBRUSH brush = CreateSolidBrush(kMarker);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  ReleaseDC(box, dc);
  const RECT part{13, 7, client.right / 2 + 3, 3 * view->lineHeight() + 5};
  InvalidateRect(box, &part, FALSE);
  UpdateWindow(box);
  const std::vector<COLORREF> after = pixels();
  ASSERT_EQ(after.size(), whole.size());
  int wrongInside = 0, paintedOutside = 0;
  for (LONG y = 0; y < client.bottom; ++y) {
    for (LONG x = 0; x < client.right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * client.right + x);
      const POINT at{x, y};
      if (PtInRect(&part, at)) {
        wrongInside += after[i] != whole[i];
      } else {
        paintedOutside += after[i] != kMarker;
      }
    }
  }
  EXPECT_EQ(wrongInside, 0) << "pixels of the part unlike the whole paint's";
  EXPECT_EQ(paintedOutside, 0) << "pixels drawn outside the part";
  ShowCaret(box);
}

struct StaleCase {
  const char* name;
  std::function<void(TextViewPaintTest&)> edit;
};

TEST_F(TextViewPaintTest, AfterAnyEditTheWindowShowsWhatAWholeRepaintShows) {
  const std::vector<StaleCase> cases = {
      {"letters typed, then BackSpace",
       [](TextViewPaintTest& t) {
         t.type(u"abc");
         t.settle();
         t.key(VK_BACK);
       }},
      {"a line split by Return",
       [](TextViewPaintTest& t) {
         t.key(VK_UP);
         t.key(VK_LEFT);
         t.type(u"\r");
       }},
      {"lines joined by Delete",
       [](TextViewPaintTest& t) {
         t.key(VK_UP);
         t.key(VK_END);
         t.key(VK_DELETE);
       }},
      {"a line typed past the edge, wrapping onto the next row",
       [](TextViewPaintTest& t) {
         for (int i = 0; i < 12; ++i) {
           t.type(u"palabra ");
           t.settle();
         }
       }},
      {"a wrapped line shortened back to one row",
       [](TextViewPaintTest& t) {
         t.type(u"una linea bastante larga para que el cuadro la parta en dos filas por lo menos");
         t.settle();
         for (int i = 0; i < 60; ++i) t.key(VK_BACK);
       }},
      {"several lines selected and deleted",
       [](TextViewPaintTest& t) {
         for (int i = 0; i < 3; ++i) t.key(VK_UP, true);
         t.settle();
         t.key(VK_DELETE);
       }},
      {"lines pasted over a selection",
       [](TextViewPaintTest& t) {
         t.key(VK_UP, true);
         platform::backend::PutTextOnClipboard(t.box, u"uno\r\ndos\r\ntres\r\ncuatro");
         SendMessageW(t.box, WM_PASTE, 0, 0);
       }},
      {"a selection grown, then collapsed",
       [](TextViewPaintTest& t) {
         t.key(VK_HOME, true);
         t.settle();
         t.key(VK_UP, true);
         t.settle();
         t.key(VK_RIGHT);
       }},
  };
  for (const StaleCase& one : cases) {
    form.txt.setText(NumberedLines(12));
    toTextEnd();
    settle();
    one.edit(*this);
    settle();
    const std::vector<COLORREF> shown = pixels();
    EXPECT_TRUE(shown == wholeRepaint()) << one.name;
  }
}

}  // namespace
