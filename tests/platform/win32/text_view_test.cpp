// The Win32 text box's own view on a real (Wine) window system: the editing
// keys with their modifiers, typed characters, the clipboard, the mouse and
// the right-click menu, sent to its window as the message loop would hand
// them over, with the modifiers held in this thread's keyboard state.
#include "platform/win32/text_view.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "message_pump.h"
#include "platform/application.h"
#include "platform/text_box.h"
#include "platform/win32/clipboard.h"
#include "text_view_fixture.h"

namespace {

// Drives a text box by sending window messages and then compares its text, selection, scroll bar,
// menu, clipboard and reported events with what was expected. Sent messages are handled before the
// helper returns, so a result can be read at once, while posted commands and window events need
// the message pump to run first. An open menu holds up its sender in a loop of its own, so a
// thread timer works it from inside and hands back the entries through a file-level pointer. Many
// steps count on the cursor standing at the start after a text is set.
class BoxForm : public platform::Form {
 public:
  BoxForm() {
    setClientSize(6000, 4000);
    txt.Move(0, 0, 6000, 4000);
    txt.onChange = [this] { ++changes; };
  }
  platform::TextBox txt{*this};
  // Grows with setText as well and is not reset, so a test notes it after setting the start text
  // and compares the difference.
  int changes = 0;
};

// Flags to be joined with |, which is why the helpers take an int: kCtrl | kShift is 3.
enum Modifier { kNone = 0, kShift = 1, kCtrl = 2 };

// Holds Shift and Ctrl in this thread's keyboard state while it lives.
class Held {
 public:
  // A modifier not asked for is forced up, so kNone gives a plain key even if the table had Shift
  // down before.
  explicit Held(int modifiers) {
    GetKeyboardState(saved_);
    BYTE state[256];
    // Starts from the saved table so that the other keys, Caps Lock among them, stay as they were.
    std::memcpy(state, saved_, sizeof state);
    // The high bit of a key's byte, 0x80, is the one that means "down".
    state[VK_SHIFT] = (modifiers & kShift) ? 0x80 : 0;
    state[VK_CONTROL] = (modifiers & kCtrl) ? 0x80 : 0;
    SetKeyboardState(state);
  }
  // A copy would put the saved state back a second time, maybe while another Held is in force.
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

// Adds input helpers to the shown box. The modifiers are held while a message is being handled and
// let go before the helper returns, so nothing stays pressed between two calls.
class TextViewTest : public ShownTextView<BoxForm> {
 public:
  // A key's press with the character it types, if any.
  void key(UINT vk, int modifiers = kNone, wchar_t typed = 0) {
    // Lives to the end of the function, so the press, the character and the release all see the
    // same modifiers.
    Held held(modifiers);
    // A message sent directly does not pass through TranslateMessage, so no WM_CHAR follows by
    // itself. The 1 is the repeat count.
    SendMessageW(box, WM_KEYDOWN, vk, 1);
    if (typed) SendMessageW(box, WM_CHAR, typed, 1);
    SendMessageW(box, WM_KEYUP, vk, 1);
  }
  // Sends one message for each UTF-16 unit, so a character outside the basic plane arrives as two,
  // the high surrogate first.
  void type(std::u16string_view units) {
    for (const char16_t unit : units) SendMessageW(box, WM_CHAR, unit, 1);
  }
  // Where position `at` of screen line `line` is, in the window.
  POINT pointAt(std::size_t line, std::size_t at) {
    return {static_cast<LONG>(view->layout().xOf(line, at)),
            static_cast<LONG>(line) * view->lineHeight() + view->lineHeight() / 2};
  }
  // The state of the keys travels twice, as MK_ flags in the message and in the keyboard state.
  // The caller has to keep the two in step.
  void mouse(UINT message, POINT at, WPARAM keys, int modifiers = kNone) {
    Held held(modifiers);
    SendMessageW(box, message, keys, MAKELPARAM(at.x, at.y));
  }
  void click(POINT at, int modifiers = kNone) {
    const WPARAM shift = (modifiers & kShift) ? MK_SHIFT : 0;
    mouse(WM_LBUTTONDOWN, at, MK_LBUTTON | shift, modifiers);
    // The flags tell what is still down after the event, so the release no longer carries
    // MK_LBUTTON.
    mouse(WM_LBUTTONUP, at, shift, modifiers);
  }
};

// Gives an empty string when the clipboard cannot be opened, holds no Unicode text or cannot be
// locked, so a failure shows up as a difference from the expected text.
std::u16string ClipboardText(HWND owner) {
  std::u16string text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
      // Copies up to the terminating null. The copy must be made before the unlock, and the memory
      // is not freed here because it belongs to the clipboard.
      text = units;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// One row of a table test. The steps get the fixture as an argument, so the lambdas in the table
// need no captures.
struct Case {
  const char* name;
  std::u16string start;
  std::function<void(TextViewTest&)> steps;
  std::u16string expected;
  int changes;  // onChange calls after the start was set
};

TEST_F(TextViewTest, CopyPutsTheSelectionOnTheClipboardWithCrLfBreaks) {
  // Neither break goes in as CR LF, so the CR LF found on the clipboard can only come from the
  // conversion.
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
         // Twenty line heights down is far below the single line of text.
         t.click({1, 20 * t.view->lineHeight()});
         t.type(u"x");
       },
       u"unox", 1},
      {"Shift+click selects from the cursor", u"uno dos",
       [](TextViewTest& t) {
         // The cursor is at 0 after the set, so the selection is "uno " and the x that replaces it
         // leaves "xdos".
         t.click(t.pointAt(0, 4), kShift);
         t.type(u"x");
       },
       u"xdos", 1},
      {"a drag selects", u"uno dos",
       [](TextViewTest& t) {
         // Positions 1 to 6 of "uno dos" cover "no do". The typed x takes their place between u
         // and s.
         t.mouse(WM_LBUTTONDOWN, t.pointAt(0, 1), MK_LBUTTON);
         t.mouse(WM_MOUSEMOVE, t.pointAt(0, 6), MK_LBUTTON);
         t.mouse(WM_LBUTTONUP, t.pointAt(0, 6), 0);
         t.type(u"x");
       },
       u"uxs", 1},
      {"a double click selects a word", u"uno dos tres",
       [](TextViewTest& t) {
         t.click(t.pointAt(0, 5));
         // Windows sends the second press of a double click as WM_LBUTTONDBLCLK in place of
         // WM_LBUTTONDOWN, hence the full click before it. Position 5 is inside "dos", and the
         // blanks on both sides must survive.
         t.mouse(WM_LBUTTONDBLCLK, t.pointAt(0, 5), MK_LBUTTON);
         t.mouse(WM_LBUTTONUP, t.pointAt(0, 5), 0);
         t.type(u"x");
       },
       u"uno x tres", 1},
  };
  for (const Case& c : cases) {
    form.txt.setText(c.start);
    // Taken after setText, which counts as a change too. Replacing a selection by one typed
    // character must then add exactly 1, not one for the deletion and one for the insertion.
    const int before = form.changes;
    c.steps(*this);
    EXPECT_EQ(form.txt.Text(), c.expected) << c.name;
    EXPECT_EQ(form.changes - before, c.changes) << c.name;
  }
  EXPECT_TRUE(form.txt.HasFocus()) << "a click gives the box the focus";
}

TEST_F(TextViewTest, TheWheelAndTheBarScrollWithoutMovingTheCursor) {
  std::u16string lines;
  // Gives 500 lines and an empty one after the last break, enough for the bar to have room to
  // move.
  for (int i = 0; i < 500; ++i) lines += u"renglón\r\n";
  form.txt.setText(lines);
  SCROLLINFO bar{};
  bar.cbSize = sizeof bar;
  bar.fMask = SIF_ALL;
  // Refreshes the whole of bar, not just the position, so the range and page read further down
  // come from the window as well.
  const auto position = [&] {
    GetScrollInfo(box, SB_VERT, &bar);
    return bar.nPos;
  };
  EXPECT_EQ(position(), 0);
  // The distance is the signed high word of the parameter. Negative means the wheel turned towards
  // the user, which scrolls down.
  SendMessageW(box, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_GT(position(), 0) << "a notch down";
  SendMessageW(box, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(position(), bar.nMax - static_cast<int>(bar.nPage) + 1) << "to the bottom";
  EXPECT_EQ(view->editing().cursor(), 0u);
  // Puts the cursor on the last line, so that the jump to the top leaves it out of view and the
  // typed character has something to scroll back to.
  key(VK_END, kCtrl);
  SendMessageW(box, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(position(), 0);
  type(u"x");
  EXPECT_GT(position(), 0) << "typing shows the cursor again";
  EXPECT_EQ(form.txt.Text(), lines + u"x");
}

void EmptyTheClipboard(HWND owner) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  CloseClipboard();
}

// An entry of the box's right-click menu, as the open menu holds it.
struct MenuEntry {
  // As the menu stores it, with the & before the access key.
  std::u16string text;
  // The identifier that WM_COMMAND carries when the entry is chosen.
  UINT command;
  bool enabled;
};

// A timer callback gets no argument of the caller's, so the list to fill is passed here. It points
// to a local of openMenu and is set just while that function has its timer running.
std::vector<MenuEntry>* menuRead = nullptr;

// On a timer, which the menu's own loop runs: once the popup menu shows,
// reads its entries (separators left out) and closes it.
void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND window = FindWindowW(L"#32768", nullptr);  // the popup menu's class
  // The menu is not up yet. The timer stays alive and the next tick tries again.
  if (!window || !IsWindowVisible(window)) return;
  const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
  // A failed count is -1, which skips the loop and leaves the list empty.
  for (int at = 0; at < GetMenuItemCount(menu); ++at) {
    const UINT state = GetMenuState(menu, static_cast<UINT>(at), MF_BYPOSITION);
    if (state & MF_SEPARATOR) continue;
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(at), text, 64, MF_BYPOSITION);
    // wchar_t has 16 bits on Windows, so its units can be read as char16_t. Either of the two
    // flags makes an entry count as disabled.
    menuRead->push_back({reinterpret_cast<const char16_t*>(text), GetMenuItemID(menu, at),
                         (state & (MF_GRAYED | MF_DISABLED)) == 0});
  }
  // Stopped before the menu closes, so the entries are not added a second time.
  KillTimer(nullptr, timer);
  // Ends the menu's loop, which lets the SendMessageW in openMenu return.
  EndMenu();
}

class TextViewMenuTest : public TextViewTest {
 public:
  // The menu a right click on the box opens, read while it is open.
  std::vector<MenuEntry> openMenu() {
    std::vector<MenuEntry> entries;
    menuRead = &entries;
    // Without a window the id passed is ignored and a new one comes back. It has to be started
    // before the menu opens, because the call that opens it does not return until the menu has
    // closed.
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, ReadOpenMenu);
    POINT at{5, 5};
    // WM_CONTEXTMENU takes screen coordinates, unlike the mouse button messages.
    ClientToScreen(box, &at);
    SendMessageW(box, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(box), MAKELPARAM(at.x, at.y));
    // Needed when no menu appeared and the timer is still running. After a normal reading the
    // callback has already stopped it and this call simply fails.
    KillTimer(nullptr, timer);
    menuRead = nullptr;
    return entries;
  }
  // Opens the menu and chooses the entry of that text, as the menu does: its
  // command posted to the box.
  void choose(std::u16string_view text) {
    const std::vector<MenuEntry> entries = openMenu();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const MenuEntry& e) { return e.text == text; });
    // A failed ASSERT leaves this function but not the test that called it, which goes on to its
    // own comparisons.
    ASSERT_NE(entry, entries.end()) << "no such entry";
    ASSERT_TRUE(entry->enabled) << "not enabled";
    // A high word of 0 marks the command as coming from a menu.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(entry->command, 0), 0);
    // The command is posted, so it has to be dispatched before the caller looks at the text.
    message_pump::DispatchWaiting();
  }
};

// The menu from top to bottom without its separators. Tests match it by index, so adding or moving
// an entry means changing the flags in the state cases too.
const std::u16string kEntries[] = {u"&Deshacer", u"&Rehacer",  u"Cor&tar",          u"&Copiar",
                                   u"&Pegar",    u"&Eliminar", u"&Seleccionar todo"};

struct MenuStateCase {
  const char* name;
  std::function<void(TextViewMenuTest&)> steps;  // from where the case before left
  std::vector<bool> enabled;                     // in the order of kEntries
};

TEST_F(TextViewMenuTest, EntriesInSpanishEnabledByWhatTheyCanDo) {
  // The order matters, since a case starts from what the one before it left. Shift+Home selects
  // all of "uno dos", yet "select all" stays enabled. One Ctrl+Z takes back the whole typing, so
  // the text is empty again, but paste stays enabled because "tres" is still on the clipboard.
  const MenuStateCase cases[] = {
      {"empty, nothing to undo, an empty clipboard",
       [](TextViewMenuTest& t) { EmptyTheClipboard(t.box); },
       {false, false, false, false, false, false, false}},
      {"typed, nothing selected",
       [](TextViewMenuTest& t) { t.type(u"uno dos"); },
       {true, false, false, false, false, false, true}},
      {"a selection",
       [](TextViewMenuTest& t) { t.key(VK_HOME, kShift); },
       {true, false, true, true, false, true, true}},
      {"text on the clipboard",
       [](TextViewMenuTest& t) { platform::backend::PutTextOnClipboard(t.box, u"tres"); },
       {true, false, true, true, true, true, true}},
      {"the typing undone: nothing left to undo or select, a redo",
       [](TextViewMenuTest& t) { t.key('Z', kCtrl); },
       {false, true, false, false, true, false, false}},
  };
  for (const MenuStateCase& c : cases) {
    c.steps(*this);
    const std::vector<MenuEntry> entries = openMenu();
    // Must stop the test on a mismatch, because the loop uses the same index in kEntries and in
    // the case's flags.
    ASSERT_EQ(entries.size(), std::size(kEntries)) << c.name;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].text, kEntries[i]) << c.name;
      EXPECT_EQ(entries[i].enabled, c.enabled[i])
          << c.name << ": " << std::string(entries[i].text.begin(), entries[i].text.end());
    }
  }
}

struct MenuActionCase {
  const char* name;
  std::u16string start;
  std::function<void(TextViewMenuTest&)> before;
  std::u16string entry;
  std::u16string expected;
  std::u16string clipboard;  // afterwards; "antes" before each case
};

// A key pressed in the open menu chooses the one entry it marks.
TEST_F(TextViewMenuTest, EveryEntryHasAnAccessKeyOfItsOwn) {
  // The access keys met so far, in lower case.
  std::u16string keys;
  for (const MenuEntry& entry : openMenu()) {
    const std::size_t mark = entry.text.find(u'&');
    ASSERT_LT(mark + 1, entry.text.size()) << "no access key in an entry";
    char16_t key = entry.text[mark + 1];
    // Case makes no difference to an access key, so capitals are folded: &Copiar gives c, while
    // Cor&tar gives t and does not clash with it.
    if (key >= u'A' && key <= u'Z') key = static_cast<char16_t>(key - u'A' + u'a');
    EXPECT_EQ(keys.find(key), std::u16string::npos)
        << "two entries share the key " << static_cast<char>(key);
    keys += key;
  }
}

TEST_F(TextViewMenuTest, EachEntryDoesWhatItSays) {
  const MenuActionCase cases[] = {
      {"undo the typing", u"uno",
       [](TextViewMenuTest& t) {
         // Without End the s would go in front, at the cursor's place after a set, and the text
         // would be "suno".
         t.key(VK_END);
         t.type(u"s");
       },
       u"&Deshacer", u"uno", u"antes"},
      {"redo it", u"uno",
       [](TextViewMenuTest& t) {
         t.key(VK_END);
         t.type(u"s");
         t.key('Z', kCtrl);
       },
       u"&Rehacer", u"unos", u"antes"},
      {"cut the selection", u"uno\r\ndos", [](TextViewMenuTest& t) { t.key(VK_END, kShift); },
       u"Cor&tar", u"\r\ndos", u"uno"},
      {"copy the selection", u"uno\r\ndos", [](TextViewMenuTest& t) { t.key(VK_END, kShift); },
       u"&Copiar", u"uno\r\ndos", u"uno"},
      {"paste at the cursor", u"uno", [](TextViewMenuTest& t) { t.key(VK_END); }, u"&Pegar",
       u"unoantes", u"antes"},
      {"delete the selection, the clipboard untouched", u"uno dos",
       [](TextViewMenuTest& t) { t.key(VK_RIGHT, kCtrl | kShift); }, u"&Eliminar", u"dos",
       u"antes"},
      {"select all, which typing then replaces", u"uno\r\ndos", [](TextViewMenuTest&) {},
       u"&Seleccionar todo", u"uno\r\ndos", u"antes"},
  };
  for (const MenuActionCase& c : cases) {
    form.txt.setText(c.start);
    // Filled again for each case, since cutting or copying in an earlier one leaves "uno" there
    // and the paste expects "antes".
    platform::backend::PutTextOnClipboard(box, u"antes");
    c.before(*this);
    choose(c.entry);
    EXPECT_EQ(form.txt.Text(), c.expected) << c.name;
    EXPECT_EQ(ClipboardText(box), c.clipboard) << c.name;
  }
  // Selecting all does not alter the text, so that case proves nothing until something is typed
  // over it. It therefore has to stay last in the table.
  type(u"z");
  EXPECT_EQ(form.txt.Text(), u"z") << "the last case selected all";
}

// On a timer, once the popup menu shows: the keys that choose its last entry.
void CALLBACK ChooseLastEntry(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND window = FindWindowW(L"#32768", nullptr);
  if (!window || !IsWindowVisible(window)) return;
  // Stopped before the keys are posted, so that a later tick cannot send them twice.
  KillTimer(nullptr, timer);
  // With no entry highlighted yet, Up goes round to the last one, and Return chooses it.
  for (const WPARAM key : {WPARAM{VK_UP}, WPARAM{VK_RETURN}}) {
    // Posted rather than sent, so that the menu's own loop picks the keys up from the queue like
    // real ones.
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 1);
  }
}

TEST_F(TextViewMenuTest, AnEntryChosenInTheMenuReachesTheBox) {
  form.txt.setText(u"uno dos");
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, ChooseLastEntry);
  // A position of -1 is how Windows reports a menu asked for from the keyboard. The call returns
  // when the callback's keys have closed the menu.
  SendMessageW(box, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(box), -1);
  KillTimer(nullptr, timer);
  message_pump::DispatchWaiting();
  type(u"z");
  EXPECT_EQ(form.txt.Text(), u"z") << "\"Seleccionar todo\" did not select all";
}

}  // namespace

namespace {

// Puts breaks between the lines but not after the last: 3 gives "0", "1", "2" and no empty fourth
// line, so the count is also the number of lines.
std::u16string NumberedLines(int count) {
  std::u16string text;
  for (int line = 0; line < count; ++line) {
    if (line) text += u"\r\n";
    for (const char c : std::to_string(line)) text += static_cast<char16_t>(c);
  }
  return text;
}

TEST_F(TextViewTest, AnEditThatShortensTheTextLeavesNoLinesScrolledAway) {
  const std::vector<std::pair<const char*, std::function<void(TextViewTest&)>>> edits = {
      {"all replaced by a paste of fewer lines",
       [](TextViewTest& t) {
         t.key('A', kCtrl);
         platform::backend::PutTextOnClipboard(t.box, NumberedLines(30));
         t.key('V', kCtrl);
       }},
      {"the last lines selected and deleted",
       [](TextViewTest& t) {
         for (int i = 0; i < 40; ++i) t.key(VK_UP, kShift);
         t.key(VK_DELETE);
       }},
  };
  for (const auto& [name, edit] : edits) {
    form.txt.setText(NumberedLines(70));
    // Scrolls to the bottom first. With the first visible line well down the text, a shorter text
    // would leave blank space if the position were not corrected.
    key(VK_END, kCtrl);
    edit(*this);
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_ALL;
    GetScrollInfo(box, SB_VERT, &bar);
    const int lines = static_cast<int>(view->layout().lineCount());
    const int page = static_cast<int>(bar.nPage);
    // If everything fitted on one page, there would be no scrolling to check. With 30 lines and a
    // page of 20 the position must be 10.
    ASSERT_LT(page, lines) << name << ": the box must show fewer lines than are left";
    EXPECT_EQ(bar.nMax, lines - 1) << name;
    // The last line at the bottom, none below it: the thumb fills what is shown.
    EXPECT_EQ(bar.nPos, lines - page) << name;
  }
}

TEST_F(TextViewTest, TabStopsStandWhereTheSystemsEditControlPutsThem) {
  // A child made without WS_VISIBLE, used just to measure. It must be multiline, as tabs are to be
  // expanded.
  const HWND edit = CreateWindowExW(0, L"EDIT", L"ab\tc", WS_CHILD | ES_MULTILINE, 0, 0, 600, 100,
                                    GetParent(box), nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(edit, nullptr);
  // Tab stops depend on the width of the font's characters, so both controls must use the same
  // font.
  SendMessageW(edit, WM_SETFONT, SendMessageW(box, WM_GETFONT, 0, 0), FALSE);
  const auto editX = [&](int at) {
    return static_cast<short>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, at, 0)));
  };
  // The c is at index 3, after a, b and the tab. Subtracting the x of the first character takes
  // out the control's left margin.
  const int reference = editX(3) - editX(0);
  DestroyWindow(edit);
  form.txt.setText(u"ab\tc");
  EXPECT_EQ(view->layout().xOf(0, 3) - view->layout().xOf(0, 0), reference);
  // Two failed measurements would give a difference of 0, which this rules out as a reference.
  EXPECT_GT(reference, 0);
}

}  // namespace

namespace {

// The window events this thread was told of while it lives, by kind.
class WinEvents {
 public:
  WinEvents() {
    // The callback has no argument for an object, so it finds this one through the static pointer.
    // Two of these alive at once would take it from each other.
    events_ = this;
    // The range also takes in the kinds of event between the two named, and count picks out the
    // wanted one. Out-of-context events are queued and arrive while this thread handles messages.
    hook_ = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_TEXTSELECTIONCHANGED, nullptr,
                            &WinEvents::Told, GetCurrentProcessId(), GetCurrentThreadId(),
                            WINEVENT_OUTOFCONTEXT);
  }
  ~WinEvents() {
    if (hook_) UnhookWinEvent(hook_);
    events_ = nullptr;
  }
  bool hooked() const { return hook_ != nullptr; }
  int count(DWORD event, HWND window) const {
    return static_cast<int>(std::count(told_.begin(), told_.end(), std::pair(event, window)));
  }

 private:
  static void CALLBACK Told(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                            DWORD) {
    // Keeps events about a window's client area itself and drops those about other objects, such
    // as the caret, or about child elements.
    if (events_ && object == OBJID_CLIENT && child == CHILDID_SELF)
      events_->told_.emplace_back(event, window);
  }
  static inline WinEvents* events_ = nullptr;
  HWINEVENTHOOK hook_ = nullptr;
  std::vector<std::pair<DWORD, HWND>> told_;
};

TEST_F(TextViewTest, ScreenReadersAreToldOfEditsAndSelections) {
  WinEvents events;
  ASSERT_TRUE(events.hooked());
  type(u"ab");
  key(VK_LEFT, kShift);
  // The two characters account for two value changes and two moves of the cursor, and Shift+Left
  // for the third selection event. Waiting with the pump running is what delivers them.
  ASSERT_TRUE(message_pump::PumpUntil([&] {
    return events.count(EVENT_OBJECT_VALUECHANGE, box) >= 2 &&
           events.count(EVENT_OBJECT_TEXTSELECTIONCHANGED, box) >= 3;
  }));
}

}  // namespace

namespace {

TEST_F(TextViewTest, TextDraggedInGoesWhereThePointerIsAndNothingElseIsTaken) {
  IDropTarget* target = view->dropTarget();
  ASSERT_NE(target, nullptr) << "the window is no drop target";
  form.txt.setText(u"uno dos");
  POINT at = pointAt(0, 4);
  ClientToScreen(box, &at);
  const POINTL screen{at.x, at.y};

  // The effect goes both ways: in with what the source allows, out with what the target chose.
  // That is why it is set again before each call.
  DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  EXPECT_EQ(target->DragEnter(nullptr, 0, screen, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE)) << "no data, no drop";
  target->DragLeave();

  IDataObject* data = platform::backend::MakeTextData(u"tres\n");
  effect = DROPEFFECT_COPY;
  EXPECT_EQ(target->DragEnter(data, 0, screen, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY)) << "a source that only copies";
  effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  EXPECT_EQ(target->DragOver(MK_CONTROL, screen, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY)) << "Control copies";
  effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  EXPECT_EQ(target->Drop(data, 0, screen, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE)) << "else it moves";
  // Gives up the test's own reference once the last call that is handed the data has returned.
  data->Release();
  // Dropped at 4, before the d. The break counts as a single \n inside the view but is read as CR
  // LF through Text().
  EXPECT_EQ(form.txt.Text(), u"uno tres\r\ndos");
  EXPECT_EQ(view->editing().selectedText(), u"tres\n") << "the dropped text selected";
}

}  // namespace

namespace {

TEST_F(TextViewTest, BlanksTypedAtTheEndOfAFullLineKeepTheCaretInside) {
  RECT client{};
  GetClientRect(box, &client);
  std::u16string line;
  // Adds letters until the line ends less than 20 pixels from the right edge, whatever the font's
  // width.
  while (view->layout().xOf(0, line.size()) < client.right - 20) {
    line += u'x';
    form.txt.setText(line);
  }
  // GetCaretPos reads the caret of the window that has the focus, so the box needs it.
  SetFocus(box);
  key(VK_END, kCtrl);
  type(u"          ");
  EXPECT_EQ(view->layout().lineCount(), 1u) << "the blanks hang past the edge";
  POINT caret{};
  ASSERT_TRUE(GetCaretPos(&caret));
  // Ten blanks would carry the caret beyond the edge, so it has to be held within the last 20
  // pixels.
  EXPECT_GE(caret.x, client.right - 20);
  EXPECT_LT(caret.x, client.right);
}

}  // namespace
