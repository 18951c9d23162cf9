// Forms whose X11 window another client destroys (XDestroyWindow, as
// `xdotool windowclose` does) are unloaded as if closed, and the loop ends
// with the last of them; a window that is only unmapped keeps its form.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWindow>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/form.h"
#include "qt/driver_qt.h"
#include "x_window.h"

namespace {

using platform::Form;

class Plain : public Form {
 public:
  Plain() { setClientSize(3000, 2000); }
};

bool Exposed(const Form& form) {
  const QWindow* window = driver::qt::WidgetOf(form)->windowHandle();
  return window && window->isExposed();
}

class DestroyedWindowTest : public testing::Test {
 protected:
  void TearDown() override {
    for (Form* form : platform::Forms()) form->Unload();
    driver::RunEventsFor(20);
  }
};

TEST_F(DestroyedWindowTest, ADestroyedWindowUnloadsItsFormAndTheLastEndsTheLoop) {
  auto& first = platform::NewForm<Plain>();
  auto& second = platform::NewForm<Plain>();
  first.Show();
  second.Show();
  ASSERT_TRUE(driver::WaitUntil([&] { return Exposed(first) && Exposed(second); }));

  // An unloaded form is destroyed soon after: only the list may be read.
  x_window::Capture("xdotool windowclose " + x_window::Id(first));
  EXPECT_TRUE(driver::WaitUntil([&] { return platform::Forms().size() == 1; }));
  ASSERT_EQ(platform::Forms(), std::vector<Form*>{&second})
      << "only the destroyed window's form goes";

  const std::string secondId = x_window::Id(second);
  QTimer::singleShot(0, [&] { x_window::Capture("xdotool windowclose " + secondId); });
  EXPECT_EQ(driver::TheApplication().Run(), 0);
  EXPECT_TRUE(platform::Forms().empty());
}

TEST_F(DestroyedWindowTest, AnUnmappedWindowKeepsItsForm) {
  auto& form = platform::NewForm<Plain>();
  form.Show();
  ASSERT_TRUE(driver::WaitUntil([&] { return Exposed(form); }));
  x_window::Capture("xdotool windowunmap --sync " + x_window::Id(form));
  // Qt has seen the unmapping once the window is no longer exposed.
  ASSERT_TRUE(driver::WaitUntil([&] { return !Exposed(form); }));
  driver::RunEventsFor(100);
  EXPECT_TRUE(form.Loaded());
  EXPECT_EQ(platform::Forms().size(), 1u);
}

}  // namespace
