// Forms: their lifecycle (Load, Resize, Unload, program end), outer and
// client size, caption and title bar, and handlers that fail.
#include "platform/form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "driver.h"
#include "form_fixture.h"
#include "platform/application.h"
#include "platform/label.h"
#include "platform/text_box.h"
#include "platform/timer.h"

namespace {

using platform::Form;
using platform::Twips;

// A form that writes down the events it hears.
class Recorder : public Form {
 public:
  Recorder() {
    setClientSize(3000, 2000);
    onLoad = [this] { events += "L"; };
    onResize = [this] { events += "R"; };
  }
  std::string events;
};

class FormTest : public driver::FormsTest {
 protected:
};

TEST_F(FormTest, LoadComesOnceBeforeTheFirstShowAndResizeWhenShown) {
  auto& form = platform::NewForm<Recorder>();
  EXPECT_EQ(form.events, "");
  EXPECT_FALSE(form.Loaded());
  bool visibleAtLoad = true;
  form.onLoad = [&] {
    form.events += "L";
    visibleAtLoad = driver::ShownOnScreen(form);
  };
  form.Show();
  EXPECT_FALSE(visibleAtLoad);
  EXPECT_TRUE(form.Loaded());
  EXPECT_EQ(form.events, "LR");
  form.Show();
  EXPECT_EQ(form.events, "LR") << "a second Show loaded or resized again";
}

TEST_F(FormTest, ResizeFollowsEverySizeChangeMinimisingAndRestoringIncluded) {
  auto& form = platform::NewForm<Recorder>();
  form.Show();
  form.events.clear();
  form.setWidth(4500);
  EXPECT_EQ(form.events, "R");
  form.setWindowState(platform::State::Minimized);
  EXPECT_EQ(form.WindowState(), platform::State::Minimized);
  EXPECT_EQ(form.events, "RR");
  form.setWindowState(platform::State::Normal);
  EXPECT_EQ(form.WindowState(), platform::State::Normal);
  EXPECT_EQ(form.events.substr(0, 3), "RRR");
}

TEST_F(FormTest, SizesReadBackAsSetAndNegativeOnesAreRefused) {
  auto& form = platform::NewForm<Recorder>();
  form.setClientSize(4567.5f, 3000.25f);
  EXPECT_EQ(form.ClientWidth(), 4567.5f);
  EXPECT_EQ(form.ClientHeight(), 3000.25f);
  EXPECT_EQ(driver::ClientArea(form).width, 305);
  form.Show();
  form.setWidth(6000.5f);
  EXPECT_EQ(form.Width(), 6000.5f);
  EXPECT_THROW(form.setWidth(-1), platform::Error);
  EXPECT_THROW(form.setHeight(-15), platform::Error);
  EXPECT_EQ(form.Width(), 6000.5f);
  EXPECT_EQ(form.ClientHeight(), 3000.25f);
}

constexpr Twips kTwipsPerPixel = 15;  // at the tests' 96 DPI

struct FrameCase {
  const char* name;
  platform::Border border;
};

using driver::FrameSize;

// What a form's outer size adds to its client size. A borderless form has
// no frame. A sizable one's is the frame the backend counts (driver.h).
FrameSize FrameOf(const Form& form) {
  if (form.BorderStyle() == platform::Border::None) return {0, 0};
  return driver::FrameCounted(form);
}

// Setting the outer size sets the client size less the frame, and the other
// way round; both read back exactly.
TEST_F(FormTest, OuterSizeIsTheClientSizePlusTheFrameItsBorderHas) {
  const FrameCase cases[] = {
      {"sizable", platform::Border::Sizable},
      {"borderless", platform::Border::None},
  };
  for (const FrameCase& c : cases) {
    auto& form = platform::NewForm<Recorder>();
    form.setBorderStyle(c.border);
    Twips seenWidth = -1;
    Twips seenHeight = -1;
    form.onResize = [&] {
      seenWidth = form.Width();
      seenHeight = form.Height();
    };
    form.Show();
    const FrameSize frame = FrameOf(form);
    if (c.border == platform::Border::Sizable) {
      EXPECT_GT(frame.width, 0) << "a sizable form has a frame";
      EXPECT_GT(frame.height, frame.width) << "and a title bar";
    }
    EXPECT_EQ(seenWidth, 3000 + frame.width) << c.name << ": the first Resize";
    EXPECT_EQ(seenHeight, 2000 + frame.height) << c.name << ": the first Resize";

    form.setWidth(9000.5f);
    form.setHeight(6000);
    EXPECT_EQ(form.ClientWidth(), 9000.5f - frame.width) << c.name;
    EXPECT_EQ(form.ClientHeight(), 6000 - frame.height) << c.name;
    EXPECT_EQ(driver::ClientArea(form).width, std::lround((9000.5f - frame.width) / kTwipsPerPixel))
        << c.name;
    EXPECT_EQ(form.Width(), 9000.5f) << c.name;
    form.setClientSize(4500, 3000);
    EXPECT_EQ(form.Width(), 4500 + frame.width) << c.name;
    EXPECT_EQ(form.Height(), 3000 + frame.height) << c.name;
    form.setWidth(100);  // less than a sizable form's frame
    if (driver::TheWindowSystem().limitsSizes && c.border == platform::Border::Sizable) {
      // Windows keeps a sizable window from under its minimum tracking
      // width: the form reports the width the window has.
      EXPECT_EQ(form.Width(), kTwipsPerPixel * static_cast<Twips>(driver::OuterFrame(form).width));
      EXPECT_GT(form.Width(), 100 + frame.width) << "the window system kept a client area";
      EXPECT_EQ(form.ClientWidth(), form.Width() - frame.width);
      form.Unload();
      continue;
    }
    EXPECT_EQ(form.ClientWidth(), std::max(0.0f, 100 - frame.width)) << c.name;  // none at all
    form.Unload();
  }
}

// The window system's frame lies outside the client area: the form's back
// colour reaches its every edge.
TEST_F(FormTest, TheBackColourFillsTheClientAreaToItsEdges) {
  for (const platform::Border border : {platform::Border::Sizable, platform::Border::None}) {
    auto& form = platform::NewForm<Recorder>();
    form.setBorderStyle(border);
    form.setBackColor(platform::rgb(0, 0, 255));
    form.Show();
    const driver::Image shown = driver::Screenshot(form);
    ASSERT_GT(shown.width, 2);
    const int right = shown.width - 1;
    const int bottom = shown.height - 1;
    const driver::Point edges[] = {
        {0, 0},      {right / 2, 0},      {right, 0},     {0, bottom / 2}, {right, bottom / 2},
        {0, bottom}, {right / 2, bottom}, {right, bottom}};
    for (const driver::Point& at : edges)
      EXPECT_EQ(shown.at(at.x, at.y), platform::rgb(0, 0, 255))
          << "border " << static_cast<int>(border) << " at " << at.x << "," << at.y;
    form.Unload();
  }
}

TEST_F(FormTest, UnloadInsideItsOwnHandlerIsDeferredAndTheFormIsForgotten) {
  auto& form = platform::NewForm<Recorder>();
  platform::Label label(form);
  label.Move(0, 0, 600, 300);
  bool afterUnload = false;
  label.onClick = [&] {
    form.Unload();
    afterUnload = form.Caption().empty();  // the form is still there to use
  };
  form.Show();
  driver::Click(label);
  EXPECT_TRUE(afterUnload);
  EXPECT_TRUE(platform::Forms().empty());
  EXPECT_FALSE(driver::ShownOnScreen(form));
}

TEST_F(FormTest, CaptionHoldsEverythingTheTitleBarShowsACappedPart) {
  auto& form = platform::NewForm<Recorder>();
  const std::u16string huge(1'000'000, u'a');
  form.setCaption(u"[*] " + huge);
  form.Show();
  EXPECT_EQ(form.Caption().size(), huge.size() + 4);
  const std::u16string title = driver::TitleShown(form);
  EXPECT_LE(title.size(), 5000u);
  EXPECT_EQ(title.substr(0, 7), u"[*] aaa");
}

constexpr std::size_t kCap = 260;  // code units the title bar gets at most

struct CapCase {
  const char* name;
  std::u16string caption;
  std::u16string shown;
};

TEST_F(FormTest, TheTitleBarGetsTheFirst260UnitsAndNeverHalfAPair) {
  const std::u16string pair = u"\U0001F600";
  const std::u16string a259(kCap - 1, u'a');
  const CapCase cases[] = {
      {"short", u"ZURUVAR | Hola", u"ZURUVAR | Hola"},
      {"exactly the cap", std::u16string(kCap, u'b'), std::u16string(kCap, u'b')},
      {"one over the cap", std::u16string(kCap + 1, u'c'), std::u16string(kCap, u'c')},
      {"a pair across the cap", a259 + pair + u"z", a259},
      {"a pair ending at the cap", std::u16string(kCap - 2, u'd') + pair + u"z",
       std::u16string(kCap - 2, u'd') + pair},
      {"a lone high surrogate at the end", a259 + u"\xD800", a259 + u"\xD800"},
      {"the modified mark shown as typed", u"[*] x", u"[*] x"},
  };
  auto& form = platform::NewForm<Recorder>();
  form.Show();
  for (const CapCase& c : cases) {
    form.setCaption(c.caption);
    EXPECT_EQ(form.Caption(), c.caption) << c.name;
    EXPECT_EQ(driver::TitleShown(form), c.shown) << c.name;
  }
}

TEST_F(FormTest, TheTitleIsSentOnlyWhenTheShownPartChanges) {
  auto& form = platform::NewForm<Recorder>();
  form.Show();
  driver::TitleWatch sends(form);
  const std::u16string start(kCap, u'x');
  form.setCaption(start + u"first");
  EXPECT_EQ(sends.count(), 1);
  form.setCaption(start + u"first");
  form.setCaption(start + u"second, past the cap");
  EXPECT_EQ(sends.count(), 1) << "the shown part did not change";
  EXPECT_EQ(form.Caption(), start + u"second, past the cap");
  form.setCaption(u"other");
  EXPECT_EQ(sends.count(), 2);
}

// A caption that ends in the first line of a text box: Caption() reads the
// line as it is when asked; the title bar shows its start as it was set.
TEST_F(FormTest, ACaptionEndingInATextBoxsFirstLineReadsItLive) {
  auto& form = platform::NewForm<Recorder>();
  platform::TextBox box(form);
  form.Show();
  driver::TitleWatch sends(form);
  const std::u16string line(20'000, u'l');
  box.setText(line + u"\r\nsecond");
  form.setCaption(u"P | ", box);
  EXPECT_EQ(form.Caption(), u"P | " + line);
  EXPECT_EQ(driver::TitleShown(form), u"P | " + line.substr(0, kCap - 4));
  EXPECT_EQ(sends.count(), 1);

  box.setText(line + u"\r\nsecond, longer");
  form.setCaption(u"P | ", box);
  EXPECT_EQ(sends.count(), 1) << "only a later line changed";

  box.setText(u"uno\r\ndos");
  EXPECT_EQ(form.Caption(), u"P | uno") << "read when asked";
  form.setCaption(u"P | ", box);
  EXPECT_EQ(driver::TitleShown(form), u"P | uno");
  EXPECT_EQ(sends.count(), 2);

  form.setCaption(u"plain again");
  box.setText(u"tres");
  EXPECT_EQ(form.Caption(), u"plain again") << "a plain caption no longer follows the box";
}

TEST_F(FormTest, ACaptionTakesNoTextBoxOfAnotherForm) {
  auto& form = platform::NewForm<Recorder>();
  auto& other = platform::NewForm<Recorder>();
  platform::TextBox box(other);
  form.setCaption(u"kept");
  EXPECT_THROW(form.setCaption(u"P | ", box), platform::Error);
  EXPECT_EQ(form.Caption(), u"kept");
}

// An exception must not unwind through the toolkit's event loop: it ends its own
// handler, says so on standard error, and the next event is handled as usual.
TEST_F(FormTest, AnExceptionEscapingAHandlerEndsOnlyThatHandler) {
  auto& form = platform::NewForm<Recorder>();
  platform::Label label(form);
  label.Move(0, 0, 600, 300);
  int clicks = 0;
  label.onClick = [&] {
    if (++clicks == 1) label.setWidth(-1);  // refused: throws platform::Error
  };
  form.Show();
  testing::internal::CaptureStderr();
  driver::Click(label);
  const std::string said = testing::internal::GetCapturedStderr();
  driver::Click(label);
  EXPECT_EQ(clicks, 2);
  EXPECT_NE(said.find("an event handler failed"), std::string::npos) << said;
  EXPECT_EQ(label.Width(), 600);
}

}  // namespace
