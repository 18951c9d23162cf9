// The Win32 backend's forms and controls on a real (Wine) window system:
// geometry read back as set, refused values, the text box's line breaks and
// change events, the capped title bar.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <string>

#include "platform/application.h"
#include "platform/frame.h"
#include "platform/label.h"
#include "platform/shape.h"
#include "platform/text_box.h"

namespace {

// One Application for the whole program, as in the real one.
class ApplicationEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "window_test";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<platform::Application>(argc, argv, platform::AppInfo{});
  }
  void TearDown() override { application_.reset(); }

 private:
  std::unique_ptr<platform::Application> application_;
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

class TestForm : public platform::Form {
 public:
  TestForm() {
    setClientSize(6000, 4000);
    txt.onChange = [this] { ++changes; };
  }
  platform::Frame frame{*this};
  platform::Label label{frame};
  platform::Shape shape{*this};
  platform::TextBox txt{*this};
  int changes = 0;
};

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

TEST(Win32Controls, GeometryReadsBackAsSet) {
  TestForm form;
  form.Show();
  platform::Control* controls[] = {&form.frame, &form.label, &form.shape, &form.txt};
  const float values[] = {0, 7.5f, 15, 1234.5f, 4000};
  for (platform::Control* control : controls) {
    for (float value : values) {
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
  Pump();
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
    int shown;
  };
  const std::u16string pair = u"\U0001F600";
  const Case cases[] = {
      {"short", u"ZURUVAR | Nuevo", 15},
      {"long", std::u16string(10000, u'a'), 260},
      {"a pair across the cap", std::u16string(259, u'a') + pair + u"b", 259},
      {"a pair just inside", std::u16string(258, u'a') + pair + u"b", 260},
  };
  TestForm form;
  for (const Case& c : cases) {
    form.setCaption(c.caption);
    EXPECT_EQ(form.Caption(), c.caption) << c.name;
    EXPECT_EQ(GetWindowTextLengthW(reinterpret_cast<HWND>(form.hWnd())), c.shown) << c.name;
  }
  form.Unload();
}

TEST(Win32TextBox, EveryBreakBecomesCrLfAndNulIsReplacedNotCut) {
  struct Case {
    const char* name;
    std::u16string set;
    std::u16string read;
  };
  const Case cases[] = {
      {"plain", u"Hola mundo", u"Hola mundo"},
      {"CR LF kept", u"a\r\nb", u"a\r\nb"},
      {"lone CR", u"a\rb", u"a\r\nb"},
      {"lone LF", u"a\nb", u"a\r\nb"},
      {"LF CR is two breaks", u"a\n\rb", u"a\r\n\r\nb"},
      {"line separator", u"a\u2028b", u"a\r\nb"},
      {"paragraph separator", u"a\u2029b", u"a\r\nb"},
      {"break at both ends", u"\ra\n", u"\r\na\r\n"},
      {"NUL keeps what follows", std::u16string(u"a\0b", 3), u"a\uFFFDb"},
      {"lone surrogates and a pair", u"\xD800x\xDC00\U0001F600", u"\xD800x\xDC00\U0001F600"},
      {"accents and NBSP", u"ñandú\u00A0ü", u"ñandú\u00A0ü"},
  };
  TestForm form;
  for (const Case& c : cases) {
    form.txt.setText(c.set);
    EXPECT_EQ(form.txt.Text(), c.read) << c.name;
    EXPECT_EQ(form.txt.TextLength(), c.read.size()) << c.name;
    EXPECT_EQ(form.txt.FirstLine(), c.read.substr(0, c.read.find(u'\r'))) << c.name;
  }
  form.Unload();
}

TEST(Win32TextBox, ChangeFollowsEverySetTheSameTextIncluded) {
  TestForm form;
  form.txt.setText(u"uno");
  form.txt.setText(u"uno");
  form.txt.setText(u"");
  EXPECT_EQ(form.changes, 3);
  form.txt.setFont({u"Arial", 12, true});
  form.txt.setBackColor(platform::rgb(1, 2, 3));
  EXPECT_EQ(form.changes, 3);
  form.Unload();
}

TEST(Win32TextBox, HoldsMoreThanTheEditsDefaultLimit) {
  TestForm form;
  const std::u16string text(100000, u'x');
  form.txt.setText(text);
  EXPECT_EQ(form.txt.TextLength(), text.size());
  EXPECT_EQ(form.txt.FirstLine().size(), text.size());
  form.Unload();
}

// The EDIT behind a form's text box.
HWND EditOf(const platform::Form& form) {
  const HWND window = reinterpret_cast<HWND>(form.hWnd());
  return FindWindowExW(window, nullptr, L"Edit", nullptr);
}

bool Wraps(HWND edit) {
  return (GetWindowLongPtrW(edit, GWL_STYLE) & ES_AUTOHSCROLL) == 0;
}

TEST(Win32TextBox, AVeryLongLineStopsWrappingAndAShortTextWrapsAgain) {
  struct Case {
    const char* name;
    std::u16string text;
    bool wraps;
  };
  const std::u16string words = [] {
    std::u16string line;
    while (line.size() < 20000) line += u"palabra ";
    return line;
  }();
  const Case cases[] = {
      {"short lines", u"uno\r\ndos", true},
      {"a line of 20000 units", words, false},
      {"short again", u"tres", true},
      {"many short lines, long in all",
       [] {
         std::u16string text;
         while (text.size() < 30000) text += u"palabra palabra\r\n";
         return text;
       }(),
       true},
      {"a long line after short ones", u"uno\r\n" + words, false},
  };
  TestForm form;
  form.Show();
  for (const Case& c : cases) {
    form.txt.setText(c.text);
    ASSERT_TRUE(EditOf(form)) << c.name;
    EXPECT_EQ(Wraps(EditOf(form)), c.wraps) << c.name;
    EXPECT_EQ(form.txt.Text(), c.text) << c.name;
  }
  form.Unload();
}

}  // namespace
