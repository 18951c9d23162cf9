// Forms whose X11 window another client destroys (XDestroyWindow, as
// `xdotool windowclose` does) are unloaded as if closed, and the loop ends
// with the last of them; a window that is only unmapped keeps its form.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWindow>
#include <string>
#include <vector>

#include "gui_test.h"
#include "platform/application.h"
#include "platform/form.h"
#include "x_window.h"

namespace {

using platform::Form;

class Plain : public Form {
 public:
  Plain() { setClientSize(3000, 2000); }
};

bool Exposed(const Form& form) {
  const QWindow* window = testsupport::widgetOf(form)->windowHandle();
  return window && window->isExposed();
}

class DestroyedWindowTest : public testing::Test {
 protected:
  void TearDown() override {
    for (Form* form : platform::Forms()) form->Unload();
    testsupport::runEventsFor(20);
  }
};

TEST_F(DestroyedWindowTest, ADestroyedWindowUnloadsItsFormAndTheLastEndsTheLoop) {
  auto& first = platform::NewForm<Plain>();
  auto& second = platform::NewForm<Plain>();
  first.Show();
  second.Show();
  ASSERT_TRUE(testsupport::waitUntil([&] { return Exposed(first) && Exposed(second); }));

  // An unloaded form is destroyed soon after: only the list may be read.
  xwindow::Capture("xdotool windowclose " + xwindow::Id(first));
  EXPECT_TRUE(testsupport::waitUntil([&] { return platform::Forms().size() == 1; }));
  ASSERT_EQ(platform::Forms(), std::vector<Form*>{&second})
      << "only the destroyed window's form goes";

  const std::string secondId = xwindow::Id(second);
  QTimer::singleShot(0, [&] { xwindow::Capture("xdotool windowclose " + secondId); });
  EXPECT_EQ(testsupport::application().Run(), 0);
  EXPECT_TRUE(platform::Forms().empty());
}

TEST_F(DestroyedWindowTest, AnUnmappedWindowKeepsItsForm) {
  auto& form = platform::NewForm<Plain>();
  form.Show();
  ASSERT_TRUE(testsupport::waitUntil([&] { return Exposed(form); }));
  xwindow::Capture("xdotool windowunmap --sync " + xwindow::Id(form));
  // Qt has seen the unmapping once the window is no longer exposed.
  ASSERT_TRUE(testsupport::waitUntil([&] { return !Exposed(form); }));
  testsupport::runEventsFor(100);
  EXPECT_TRUE(form.Loaded());
  EXPECT_EQ(platform::Forms().size(), 1u);
}

}  // namespace
