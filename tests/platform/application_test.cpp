// The program's life: the loop ends when the last form goes, however it goes,
// or at once on End(), after which no form hears anything; with no display
// the program says so and ends with status 1.
#include "platform/application.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "gui_test.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/timer.h"
#include "res/app_info.h"

namespace {

using platform::Form;

class Ticking : public Form {
 public:
  Ticking() {
    setClientSize(3000, 2000);
    tmr.setInterval(5);
    tmr.onTimer = [this] { ++ticks; };
    onResize = [this] { ++resizes; };
    lbl.Move(0, 0, 1500, 500);
  }
  platform::Timer tmr{*this};
  platform::Label lbl{*this};
  int ticks = 0;
  int resizes = 0;
};

class ApplicationTest : public testing::Test {
 protected:
  void TearDown() override {
    for (Form* form : platform::Forms()) form->Unload();
    EXPECT_TRUE(testsupport::waitForUnloadedForms());
  }
};

TEST_F(ApplicationTest, DescribesTheProgramFromTheVersionData) {
  EXPECT_EQ(platform::App().title, u"Zuruvar");
  EXPECT_EQ(platform::App().major, res::kVersionMajor);
  EXPECT_EQ(platform::App().minor, res::kVersionMinor);
  EXPECT_EQ(platform::App().major, 3);
  EXPECT_EQ(platform::App().minor, 1);
}

TEST_F(ApplicationTest, RunEndsWhenTheLastFormIsUnloadedOrClosedByTheUser) {
  auto& first = platform::NewForm<Ticking>();
  auto& second = platform::NewForm<Ticking>();
  first.Show();
  second.Show();
  std::vector<std::size_t> left;
  QTimer::singleShot(30, [&] {
    testsupport::widgetOf(first)->close();  // as the title bar's close button does
    left.push_back(platform::Forms().size());
    QTimer::singleShot(30, [&] {
      second.Unload();
      left.push_back(platform::Forms().size());
    });
  });
  EXPECT_EQ(testsupport::application().Run(), 0);
  EXPECT_EQ(left, (std::vector<std::size_t>{1, 0}));
  EXPECT_TRUE(platform::Forms().empty());
}

TEST_F(ApplicationTest, EndUnloadsEveryFormAtOnceAndNoneHearsAnythingMore) {
  auto& first = platform::NewForm<Ticking>();
  auto& second = platform::NewForm<Ticking>();
  first.Show();
  second.Show();
  bool afterEnd = false;
  first.lbl.onMouseUp = [&](const platform::MouseEvent&) {
    platform::End();
    afterEnd = platform::Forms().empty();
  };
  first.lbl.onClick = [&] { ADD_FAILURE() << "Click came after End"; };
  QTimer::singleShot(30, [&] { testsupport::click(first.lbl); });
  EXPECT_EQ(testsupport::application().Run(), 0);
  EXPECT_TRUE(afterEnd);
  EXPECT_TRUE(platform::Forms().empty());
  // Nothing of the two forms may be touched now: they are being destroyed.
  int ticks = 0;
  QTimer::singleShot(0, [&] { ticks = -1; });
  EXPECT_TRUE(testsupport::waitUntil([&] { return ticks == -1; }))
      << "the loop still runs for others";
}

// Makes an Application as the program does, where the environment names no
// display (or one that nobody serves).
void StartWithDisplay(const char* display) {
  unsetenv("QT_QPA_PLATFORM");
  unsetenv("WAYLAND_DISPLAY");
  if (display) {
    setenv("DISPLAY", display, 1);
  } else {
    unsetenv("DISPLAY");
  }
  int argc = 1;
  char name[] = "zuruvar";
  char* argv[] = {name, nullptr};
  platform::Application second(argc, argv, {});
}

TEST(ApplicationDeathTest, WithNoDisplayItSaysSoInOneLineAndEndsWithStatusOne) {
  const char* const pattern = "^zuruvar: [^\n]*xvfb-run scripts/run.sh\n$";
  EXPECT_EXIT(StartWithDisplay(nullptr), testing::ExitedWithCode(1), pattern) << "nothing set";
  EXPECT_EXIT(StartWithDisplay(":987"), testing::ExitedWithCode(1), pattern)
      << "a display nobody serves";
}

}  // namespace
