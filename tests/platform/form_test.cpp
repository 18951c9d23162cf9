// Forms: their lifecycle (Load, Resize, Unload, program end), outer and
// client size, caption, and the design properties that Qt takes as flags.
#include "platform/form.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>
#include <string>

#include "gui_test.h"
#include "platform/application.h"
#include "platform/label.h"
#include "platform/timer.h"

namespace {

using platform::Form;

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

class FormTest : public testing::Test {
 protected:
  void TearDown() override {
    for (Form* form : platform::Forms()) form->Unload();
    EXPECT_TRUE(testsupport::waitForUnloadedForms());
  }
};

TEST_F(FormTest, LoadComesOnceBeforeTheFirstShowAndResizeWhenShown) {
  auto& form = platform::NewForm<Recorder>();
  EXPECT_EQ(form.events, "");
  EXPECT_FALSE(form.Loaded());
  bool visibleAtLoad = true;
  form.onLoad = [&] {
    form.events += "L";
    visibleAtLoad = testsupport::widgetOf(form)->isVisible();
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
  EXPECT_EQ(testsupport::widgetOf(form)->width(), 305);
  form.Show();
  form.setWidth(6000.5f);
  EXPECT_EQ(form.Width(), 6000.5f);
  EXPECT_THROW(form.setWidth(-1), platform::Error);
  EXPECT_THROW(form.setHeight(-15), platform::Error);
  EXPECT_EQ(form.Width(), 6000.5f);
  EXPECT_EQ(form.ClientHeight(), 3000.25f);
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
  testsupport::click(label);
  EXPECT_TRUE(afterUnload);
  EXPECT_TRUE(platform::Forms().empty());
  EXPECT_FALSE(testsupport::widgetOf(form)->isVisible());
}

TEST_F(FormTest, CaptionHoldsEverythingTheTitleBarShowsACappedPart) {
  auto& form = platform::NewForm<Recorder>();
  const std::u16string huge(1'000'000, u'a');
  form.setCaption(u"[*] " + huge);
  form.Show();
  EXPECT_EQ(form.Caption().size(), huge.size() + 4);
  const QString title = testsupport::widgetOf(form)->windowHandle()->title();
  EXPECT_LE(title.size(), 5000);
  EXPECT_TRUE(title.startsWith(QStringLiteral("[*] aaa"))) << title.left(10).toStdString();
}

// An exception must not unwind through Qt's event loop: it ends its own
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
  testsupport::click(label);
  const std::string said = testing::internal::GetCapturedStderr();
  testsupport::click(label);
  EXPECT_EQ(clicks, 2);
  EXPECT_NE(said.find("an event handler failed"), std::string::npos) << said;
  EXPECT_EQ(label.Width(), 600);
}

}  // namespace
