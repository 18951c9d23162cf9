// The program's life: the loop ends when the last form goes, however it goes,
// or at once on End(), after which no form hears anything. What the Qt
// backend adds (its texts in Spanish, no display, a lost display) is in
// qt/application_qt_test.cpp.
#include "platform/application.h"

#include <gtest/gtest.h>

#include <vector>

#include "driver.h"
#include "form_fixture.h"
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

class ApplicationTest : public driver::FormsTest {
 protected:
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
  driver::RunAfter(30, [&] {
    driver::CloseAsUser(first);
    left.push_back(platform::Forms().size());
    driver::RunAfter(30, [&] {
      second.Unload();
      left.push_back(platform::Forms().size());
    });
  });
  EXPECT_EQ(driver::TheApplication().Run(), 0);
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
  driver::RunAfter(30, [&] { driver::Click(first.lbl); });
  EXPECT_EQ(driver::TheApplication().Run(), 0);
  EXPECT_TRUE(afterEnd);
  EXPECT_TRUE(platform::Forms().empty());
  // Nothing of the two forms may be touched now: they are being destroyed.
  int ticks = 0;
  driver::RunSoon([&] { ticks = -1; });
  EXPECT_TRUE(driver::WaitUntil([&] { return ticks == -1; })) << "the loop still runs for others";
}

}  // namespace
