// The Win32 text box's own view on a real (Wine) window system: the editing
// keys with their modifiers, typed characters, the clipboard and the mouse,
// sent to its window as the message loop would hand them over, with the
// modifiers held in this thread's keyboard state.
#include "platform/win32/text_view.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/text_box.h"

namespace {

class BoxForm : public platform::Form {
 public:
  BoxForm() {
    setClientSize(6000, 4000);
    txt.Move(0, 0, 6000, 4000);
    txt.onChange = [this] { ++changes; };
  }
  platform::TextBox txt{*this};
  int changes = 0;
};

enum Modifier { kNone = 0, kShift = 1, kCtrl = 2 };

// Holds Shift and Ctrl in this thread's keyboard state while it lives.
class Held {
 public:
  explicit Held(int modifiers) {
    GetKeyboardState(saved_);
    BYTE state[256];
    std::memcpy(state, saved_, sizeof state);
    state[VK_SHIFT] = (modifiers & kShift) ? 0x80 : 0;
    state[VK_CONTROL] = (modifiers & kCtrl) ? 0x80 : 0;
    SetKeyboardState(state);
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

class TextViewTest : public testing::Test {
 public:
  void SetUp() override {
    form.Show();
    const HWND window = reinterpret_cast<HWND>(form.hWnd());
    view = platform::backend::TextView::FromWindow(
        FindWindowExW(window, nullptr, platform::backend::kTextViewClass, nullptr));
    ASSERT_NE(view, nullptr);
    box = view->hwnd();
  }
  void TearDown() override { form.Unload(); }

  // A key's press with the character it types, if any.
  void key(UINT vk, int modifiers = kNone, wchar_t typed = 0) {
    Held held(modifiers);
    SendMessageW(box, WM_KEYDOWN, vk, 1);
    if (typed) SendMessageW(box, WM_CHAR, typed, 1);
    SendMessageW(box, WM_KEYUP, vk, 1);
  }
  void type(std::u16string_view units) {
    for (const char16_t unit : units) SendMessageW(box, WM_CHAR, unit, 1);
  }
  // Where position `at` of screen line `line` is, in the window.
  POINT pointAt(std::size_t line, std::size_t at) {
    return {static_cast<LONG>(view->layout().xOf(line, at)),
            static_cast<LONG>(line) * view->lineHeight() + view->lineHeight() / 2};
  }
  void mouse(UINT message, POINT at, WPARAM keys, int modifiers = kNone) {
    Held held(modifiers);
    SendMessageW(box, message, keys, MAKELPARAM(at.x, at.y));
  }
  void click(POINT at, int modifiers = kNone) {
    const WPARAM shift = (modifiers & kShift) ? MK_SHIFT : 0;
    mouse(WM_LBUTTONDOWN, at, MK_LBUTTON | shift, modifiers);
    mouse(WM_LBUTTONUP, at, shift, modifiers);
  }

  BoxForm form;
  platform::backend::TextView* view = nullptr;
  HWND box = nullptr;
};

std::u16string ClipboardText(HWND owner) {
  std::u16string text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
      text = units;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

struct Case {
  const char* name;
  std::u16string start;
  std::function<void(TextViewTest&)> steps;
  std::u16string expected;
  int changes;  // onChange calls after the start was set
};

// One thing the user does with the keyboard: a key's press (with the
// character it types, if any), or characters typed.
struct Step {
  UINT vk;
  int modifiers;
  wchar_t typed;
  std::u16string_view text;
};
Step Key(UINT vk, int modifiers = kNone, wchar_t typed = 0) {
  return {vk, modifiers, typed, {}};
}
Step Type(std::u16string_view text) {
  return {0, kNone, 0, text};
}

struct KeyCase {
  const char* name;
  std::u16string start;
  std::vector<Step> steps;
  std::u16string expected;
  int changes;  // onChange calls after the start was set
};

TEST_F(TextViewTest, KeysEditAndMoveWithTheirModifiers) {
  const KeyCase cases[] = {
      {"End, then a character", u"uno dos", {Key(VK_END), Type(u"x")}, u"uno dosx", 1},
      {"Ctrl+Right to the next word, Back",
       u"uno dos",
       {Key(VK_RIGHT, kCtrl), Key(VK_BACK, kNone, 0x08)},
       u"unodos",
       1},
      {"Ctrl+Delete removes a word", u"uno dos", {Key(VK_DELETE, kCtrl)}, u"dos", 1},
      {"Ctrl+Back removes a word",
       u"uno dos",
       {Key(VK_END, kCtrl), Key(VK_BACK, kCtrl, 0x7F)},
       u"uno ",
       1},
      {"Delete at the end and Back at the start do nothing",
       u"ab",
       {Key(VK_BACK, kNone, 0x08), Key(VK_END, kCtrl), Key(VK_DELETE)},
       u"ab",
       0},
      {"Shift+End selects, typing replaces",
       u"uno dos",
       {Key(VK_END, kShift), Type(u"x")},
       u"x",
       1},
      {"Shift+Left selects back from the end",
       u"uno",
       {Key(VK_END), Key(VK_LEFT, kShift), Type(u"x")},
       u"unx",
       1},
      {"Return types CR LF", u"ab", {Key(VK_RIGHT), Key(VK_RETURN, kNone, L'\r')}, u"a\r\nb", 1},
      {"Ctrl+Return too", u"ab", {Key(VK_RIGHT), Key(VK_RETURN, kCtrl, L'\n')}, u"a\r\nb", 1},
      {"Tab types a tab", u"ab", {Key(VK_TAB, kNone, L'\t')}, u"\tab", 1},
      {"Down keeps the column",
       u"uno\r\ndos",
       {Key(VK_RIGHT), Key(VK_DOWN), Type(u"x")},
       u"uno\r\ndxos",
       1},
      {"Up from the second line",
       u"uno\r\ndos",
       {Key(VK_END, kCtrl), Key(VK_UP), Type(u"x")},
       u"unox\r\ndos",
       1},
      {"Home goes to the line's start",
       u"uno\r\ndos",
       {Key(VK_END, kCtrl), Key(VK_HOME), Type(u"x")},
       u"uno\r\nxdos",
       1},
      {"PageDown past the last line goes to the end",
       u"a\r\nb\r\nc",
       {Key(VK_NEXT), Type(u"x")},
       u"a\r\nb\r\ncx",
       1},
      {"Ctrl+A, then a character", u"uno\r\ndos", {Key('A', kCtrl, 1), Type(u"x")}, u"x", 1},
      {"Ctrl+Z undoes the typing, Ctrl+Y redoes it",
       u"ab",
       {Type(u"xy"), Key('Z', kCtrl, 0x1A), Key('Y', kCtrl, 0x19)},
       u"xyab",
       4},
      {"Ctrl+Shift+Z redoes",
       u"ab",
       {Type(u"x"), Key('Z', kCtrl), Key('Z', kCtrl | kShift)},
       u"xab",
       3},
      {"Ctrl+X and Ctrl+V",
       u"uno dos",
       {Key(VK_RIGHT, kCtrl | kShift), Key('X', kCtrl, 0x18), Key(VK_END), Key('V', kCtrl, 0x16)},
       u"dosuno ",
       2},
      {"Shift+Delete cuts, Shift+Insert pastes",
       u"uno",
       {Key(VK_END, kShift), Key(VK_DELETE, kShift), Key(VK_INSERT, kShift),
        Key(VK_INSERT, kShift)},
       u"unouno",
       3},
      {"Ctrl+Insert copies",
       u"uno",
       {Key(VK_END, kShift), Key(VK_INSERT, kCtrl), Key(VK_END), Key(VK_INSERT, kShift)},
       u"unouno",
       1},
      {"a pair typed as two characters", u"", {Type(u"\U0001F600")}, u"\U0001F600", 1},
      {"a first half alone, then a key: kept",
       u"ab",
       {Type(u"\xD83D"), Key(VK_RIGHT), Type(u"x")},
       u"\xD83D"
       u"axb",
       2},
      {"a second half alone: kept", u"", {Type(u"\xDE00")}, u"\xDE00", 1},
      {"moves raise no change",
       u"uno\r\ndos",
       {Key(VK_RIGHT), Key(VK_DOWN), Key(VK_END, kCtrl), Key(VK_HOME, kCtrl | kShift)},
       u"uno\r\ndos",
       0},
  };
  for (const KeyCase& c : cases) {
    form.txt.setText(c.start);
    const int before = form.changes;
    for (const Step& step : c.steps) {
      if (step.text.empty()) {
        key(step.vk, step.modifiers, step.typed);
      } else {
        type(step.text);
      }
    }
    EXPECT_EQ(form.txt.Text(), c.expected) << c.name;
    EXPECT_EQ(form.changes - before, c.changes) << c.name;
  }
}

TEST_F(TextViewTest, CopyPutsTheSelectionOnTheClipboardWithCrLfBreaks) {
  form.txt.setText(u"uno\ndos\u2028tres");
  key('A', kCtrl);
  key('C', kCtrl);
  EXPECT_EQ(ClipboardText(box), u"uno\r\ndos\r\ntres");
}

TEST_F(TextViewTest, TheMouseMovesTheCursorAndSelects) {
  const Case cases[] = {
      {"a click on the second line", u"uno\r\ndos",
       [](TextViewTest& t) {
         t.click(t.pointAt(1, 5));
         t.type(u"x");
       },
       u"uno\r\ndxos", 1},
      {"a click below the text goes to its end", u"uno",
       [](TextViewTest& t) {
         t.click({1, 20 * t.view->lineHeight()});
         t.type(u"x");
       },
       u"unox", 1},
      {"Shift+click selects from the cursor", u"uno dos",
       [](TextViewTest& t) {
         t.click(t.pointAt(0, 4), kShift);
         t.type(u"x");
       },
       u"xdos", 1},
      {"a drag selects", u"uno dos",
       [](TextViewTest& t) {
         t.mouse(WM_LBUTTONDOWN, t.pointAt(0, 1), MK_LBUTTON);
         t.mouse(WM_MOUSEMOVE, t.pointAt(0, 6), MK_LBUTTON);
         t.mouse(WM_LBUTTONUP, t.pointAt(0, 6), 0);
         t.type(u"x");
       },
       u"uxs", 1},
      {"a double click selects a word", u"uno dos tres",
       [](TextViewTest& t) {
         t.click(t.pointAt(0, 5));
         t.mouse(WM_LBUTTONDBLCLK, t.pointAt(0, 5), MK_LBUTTON);
         t.mouse(WM_LBUTTONUP, t.pointAt(0, 5), 0);
         t.type(u"x");
       },
       u"uno x tres", 1},
  };
  for (const Case& c : cases) {
    form.txt.setText(c.start);
    const int before = form.changes;
    c.steps(*this);
    EXPECT_EQ(form.txt.Text(), c.expected) << c.name;
    EXPECT_EQ(form.changes - before, c.changes) << c.name;
  }
  EXPECT_TRUE(form.txt.HasFocus()) << "a click gives the box the focus";
}

TEST_F(TextViewTest, TheWheelAndTheBarScrollWithoutMovingTheCursor) {
  std::u16string lines;
  for (int i = 0; i < 500; ++i) lines += u"renglón\r\n";
  form.txt.setText(lines);
  SCROLLINFO bar{};
  bar.cbSize = sizeof bar;
  bar.fMask = SIF_ALL;
  const auto position = [&] {
    GetScrollInfo(box, SB_VERT, &bar);
    return bar.nPos;
  };
  EXPECT_EQ(position(), 0);
  SendMessageW(box, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_GT(position(), 0) << "a notch down";
  SendMessageW(box, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(position(), bar.nMax - static_cast<int>(bar.nPage) + 1) << "to the bottom";
  EXPECT_EQ(view->editing().cursor(), 0u);
  key(VK_END, kCtrl);
  SendMessageW(box, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(position(), 0);
  type(u"x");
  EXPECT_GT(position(), 0) << "typing shows the cursor again";
  EXPECT_EQ(form.txt.Text(), lines + u"x");
}

}  // namespace
