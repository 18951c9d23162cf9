// The Win32 backend's forms and controls on a real (Wine) window system:
// geometry read back as set, refused values, the text box's line breaks and
// change events, the capped title bar.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "message_pump.h"
#include "platform/application.h"
#include "platform/frame.h"
#include "platform/label.h"
#include "platform/shape.h"
#include "platform/text_box.h"
#include "platform/win32/text_view.h"

namespace {

// One Application for the whole program, as in the real one.
class TestForm : public platform::Form {
 public:
  // Sets up the form without showing it. Tests that need a visible window call Show themselves.
  TestForm() {
    setClientSize(6000, 4000);
    txt.onChange = [this] { ++changes; };
  }
  // Declared before the label, which is built inside it. Members are built in this order and
  // destroyed in reverse, so the label goes first.
  platform::Frame frame{*this};
  platform::Label label{frame};
  platform::Shape shape{*this};
  platform::TextBox txt{*this};
  int changes = 0;
};

TEST(Win32Controls, GeometryReadsBackAsSet) {
  TestForm form;
  form.Show();
  platform::Control* controls[] = {&form.frame, &form.label, &form.shape, &form.txt};
  // Whole and half values, which a float holds exactly, so the comparisons need no tolerance.
  const float values[] = {0, 7.5f, 15, 1234.5f, 4000};
  for (platform::Control* control : controls) {
    for (float value : values) {
      // The four arguments are chosen so that mixed-up ones show: 7.5 gives -7.5, 7.5, 7.5 and 8.
      // For 0 the left is -0, which compares equal to 0.
      control->Move(-value, value, value, value + 0.5f);
      EXPECT_EQ(control->Left(), -value);
      EXPECT_EQ(control->Top(), value);
      EXPECT_EQ(control->Width(), value);
      EXPECT_EQ(control->Height(), value + 0.5f);
    }
  }
  form.Unload();
}

TEST(Win32Controls, RefusedValuesChangeNothing) {
  TestForm form;
  form.label.Move(100, 200, 300, 400);
  EXPECT_THROW(form.label.setWidth(-1), platform::Error);
  EXPECT_THROW(form.label.setHeight(std::nanf("")), platform::Error);
  EXPECT_THROW(form.label.setLeft(INFINITY), platform::Error);
  EXPECT_THROW(form.setWidth(-15), platform::Error);
  // The values from before the refused calls must all still be there, not just the one a call
  // tried to change.
  EXPECT_EQ(form.label.Left(), 100);
  EXPECT_EQ(form.label.Top(), 200);
  EXPECT_EQ(form.label.Width(), 300);
  EXPECT_EQ(form.label.Height(), 400);
  form.Unload();
}

TEST(Win32Form, ClientSizeReadsBackAndTheFrameIsOutside) {
  TestForm form;
  form.setClientSize(6007.5f, 4000);
  form.Show();
  // Lets the messages that showing the window has queued be handled before the sizes are read.
  message_pump::DispatchWaiting();
  EXPECT_EQ(form.ClientWidth(), 6007.5f);
  EXPECT_EQ(form.ClientHeight(), 4000);
  EXPECT_GT(form.Width(), form.ClientWidth());
  EXPECT_GT(form.Height(), form.ClientHeight());
  form.Unload();
}

TEST(Win32Form, TheTitleBarShowsACappedCaptionWithoutSplittingAPair) {
  struct Case {
    const char* name;
    std::u16string caption;
    // UTF-16 units expected in the window's title, at most 260.
    int shown;
  };
  const std::u16string pair = u"\U0001F600";
  // With 259 letters the pair would take units 260 and 261, so a cut at 260 would leave half of it
  // and the title stops at 259. With 258 the pair ends exactly at 260 and just the b is dropped.
  const Case cases[] = {
      {"short", u"ZURUVAR | Nuevo", 15},
      {"long", std::u16string(10000, u'a'), 260},
      {"a pair across the cap", std::u16string(259, u'a') + pair + u"b", 259},
      {"a pair just inside", std::u16string(258, u'a') + pair + u"b", 260},
  };
  TestForm form;
  for (const Case& c : cases) {
    form.setCaption(c.caption);
    // The cap applies to what the window shows. The caption read back stays whole.
    EXPECT_EQ(form.Caption(), c.caption) << c.name;
    EXPECT_EQ(GetWindowTextLengthW(reinterpret_cast<HWND>(form.hWnd())), c.shown) << c.name;
  }
  form.Unload();
}

TEST(Win32TextBox, EveryBreakBecomesCrLfAndNulIsHeld) {
  struct Case {
    const char* name;
    std::u16string set;
    std::u16string read;
  };
  // The strings with NUL are given their length, because building them from the pointer alone
  // would stop at the first NUL.
  const Case cases[] = {
      {"plain", u"Hola mundo", u"Hola mundo"},
      {"CR LF kept", u"a\r\nb", u"a\r\nb"},
      {"lone CR", u"a\rb", u"a\r\nb"},
      {"lone LF", u"a\nb", u"a\r\nb"},
      {"LF CR is two breaks", u"a\n\rb", u"a\r\n\r\nb"},
      {"line separator", u"a\u2028b", u"a\r\nb"},
      {"paragraph separator", u"a\u2029b", u"a\r\nb"},
      {"break at both ends", u"\ra\n", u"\r\na\r\n"},
      {"NUL held", std::u16string(u"a\0b", 3), std::u16string(u"a\0b", 3)},
      {"NUL at both ends", std::u16string(u"\0a\0", 3), std::u16string(u"\0a\0", 3)},
      {"lone surrogates and a pair", u"\xD800x\xDC00\U0001F600", u"\xD800x\xDC00\U0001F600"},
      {"accents and NBSP", u"ñandú\u00A0ü", u"ñandú\u00A0ü"},
  };
  TestForm form;
  for (const Case& c : cases) {
    form.txt.setText(c.set);
    EXPECT_EQ(form.txt.Text(), c.read) << c.name;
    EXPECT_EQ(form.txt.TextLength(), c.read.size()) << c.name;
    // Without a break, find gives npos and the whole text is the first line. A text that starts
    // with a break has an empty one.
    const std::u16string firstLine = c.read.substr(0, c.read.find(u'\r'));
    EXPECT_EQ(form.txt.FirstLine(), firstLine) << c.name;
    // Limits of nothing, inside the line, exactly its length and far beyond it. A limit longer
    // than the line must give the line as it is.
    for (std::size_t most :
         {std::size_t{0}, std::size_t{1}, std::size_t{3}, firstLine.size(), std::size_t{1} << 40})
      EXPECT_EQ(form.txt.FirstLine(most), firstLine.substr(0, most)) << c.name << " " << most;
  }
  form.Unload();
}

TEST(Win32TextBox, ChangeFollowsEverySetTheSameTextIncluded) {
  TestForm form;
  form.txt.setText(u"uno");
  form.txt.setText(u"uno");
  form.txt.setText(u"");
  // The second set has the same text and the third an empty one, and both still count.
  EXPECT_EQ(form.changes, 3);
  form.txt.setFont({u"Arial", 12, true});
  form.txt.setBackColor(platform::rgb(1, 2, 3));
  // A new font or colour alters the look, not the text, so the count stays at 3.
  EXPECT_EQ(form.changes, 3);
  form.Unload();
}

TEST(Win32TextBox, HoldsMoreThanTheEditsDefaultLimit) {
  TestForm form;
  // There is no blank or break in it, so all 100000 units belong to the first line, however many
  // screen lines it takes.
  const std::u16string text(100000, u'x');
  form.txt.setText(text);
  EXPECT_EQ(form.txt.TextLength(), text.size());
  EXPECT_EQ(form.txt.FirstLine().size(), text.size());
  form.Unload();
}

// The view behind a form's text box.
platform::backend::TextView& ViewOf(const platform::Form& form) {
  const HWND window = reinterpret_cast<HWND>(form.hWnd());
  // Searches the form's direct children and takes the first of that class, so the form is expected
  // to hold one text box.
  auto* view = platform::backend::TextView::FromWindow(
      FindWindowExW(window, nullptr, platform::backend::kTextViewClass, nullptr));
  EXPECT_NE(view, nullptr);
  return *view;
}

// Screen lines that do not end at a blank, a break or the text's end.
std::size_t LinesBrokenInsideAWord(platform::backend::TextView& view) {
  // Layout is done in portions, so it is driven to completion first. Otherwise lineCount would
  // cover just the part laid out so far.
  platform::text::TextLayout& layout = view.layout();
  while (!layout.complete()) layout.layOutSome(1 << 20);
  const platform::text::TextBuffer& text = view.editing().text();
  std::size_t broken = 0;
  // Leaves out the last line, which may end anywhere. Adding 1 on the left, not subtracting on the
  // right, keeps an unsigned count of 0 from wrapping round.
  for (std::size_t line = 0; line + 1 < layout.lineCount(); ++line) {
    // The unit before a line's end is its last one. A break in the view's own text is \n, so CR is
    // not looked for.
    const char16_t last = text.at(layout.lineEnd(line) - 1);
    if (last != u' ' && last != u'\n') ++broken;
  }
  return broken;
}

void PutOnClipboard(HWND owner, const std::u16string& text) {
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  // The clipboard requires movable memory, and CF_UNICODETEXT a terminating null, hence the one
  // unit more.
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  auto* units = static_cast<char16_t*>(GlobalLock(memory));
  std::copy(text.begin(), text.end(), units);
  units[text.size()] = 0;
  GlobalUnlock(memory);
  // From here on the system owns the memory, so it is not freed. It had to be filled and unlocked
  // before this.
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

// Adds whole words of 8 units, so the result can be longer than asked: 5 gives 8, while 200000
// comes out exactly, as 25000 words. It always ends in a blank unless the length is 0.
std::u16string Words(std::size_t length) {
  std::u16string line;
  while (line.size() < length) line += u"palabra ";
  return line;
}

TEST(Win32TextBox, ALongLineSetTypedAndPastedKeepsEveryUnitAndWrapsAtBlanks) {
  TestForm form;
  form.txt.Move(0, 0, 6000, 4000);
  form.Show();
  message_pump::DispatchWaiting();
  const std::u16string line = Words(200000);
  // Begins with "uno " so that the pasted text can be told from the line already there.
  const std::u16string pasted = u"uno " + Words(200000);
  const HWND box = ViewOf(form).hwnd();
  struct Case {
    const char* name;
    std::function<void()> edit;
    std::u16string expected;
  };
  // The cases build on each other. The typed characters leave the cursor after "x\U0001F600 ", so
  // the paste goes between them and the first line. The last case replaces everything.
  const Case cases[] = {
      {"set", [&] { form.txt.setText(line); }, line},
      // The cursor is at the start after a set; a pair comes as two characters.
      {"typed",
       [&] {
         for (const wchar_t unit : {L'x', L'\xD83D', L'\xDE00', L' '})
           SendMessageW(box, WM_CHAR, unit, 1);
       },
       u"x\U0001F600 " + line},
      {"pasted",
       [&] {
         PutOnClipboard(box, pasted);
         SendMessageW(box, WM_PASTE, 0, 0);
       },
       u"x\U0001F600 " + pasted + line},
      {"set with short lines before", [&] { form.txt.setText(u"uno\r\ndos\r\n" + line); },
       u"uno\r\ndos\r\n" + line},
  };
  for (const Case& c : cases) {
    const int before = form.changes;
    c.edit();
    message_pump::DispatchWaiting();
    EXPECT_EQ(form.txt.Text(), c.expected) << c.name;
    EXPECT_EQ(form.txt.TextLength(), c.expected.size()) << c.name;
    // Typing sends four messages and may report more than one change, so just an increase is asked
    // for.
    EXPECT_GT(form.changes, before) << c.name;
    platform::backend::TextView& view = ViewOf(form);
    // More than 1000 screen lines for some 200000 units means fewer than about 200 units a line.
    EXPECT_GT(view.layout().lineCount(), 1000u) << c.name << ": it wraps";
    EXPECT_EQ(LinesBrokenInsideAWord(view), 0u) << c.name;
  }
  form.Unload();
}

}  // namespace
