// Timers: they tick every Interval while Enabled and from their form's Load;
// a tick never runs inside another handler or inside itself. What a tick
// waits for on a real display is in timer_x11_test.cpp.
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "driver.h"
#include "form_fixture.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/text_box.h"

namespace {

class TimerForm : public platform::Form {
 public:
  TimerForm() {
    setClientSize(4500, 3000);
    lbl.Move(0, 0, 3000, 300);
    txt.Move(0, 600, 4500, 2400);
    tmr.setInterval(10);
    tmr.onTimer = [this] { ++ticks; };
  }
  platform::Label lbl{*this};
  platform::TextBox txt{*this};
  platform::Timer tmr{*this};
  int ticks = 0;
};

class TimerTest : public driver::FormsTest {
 protected:
  TimerForm& form = platform::NewForm<TimerForm>();
};

TEST_F(TimerTest, TicksFromLoadWhileEnabledAndStopsWhenDisabled) {
  EXPECT_TRUE(form.tmr.Enabled()) << "a timer is enabled unless told otherwise";
  driver::RunEventsFor(60);
  EXPECT_EQ(form.ticks, 0) << "ticked before its form loaded";
  form.Show();
  ASSERT_TRUE(driver::WaitUntil([&] { return form.ticks >= 3; }, 2000));
  form.tmr.setEnabled(false);
  const int stopped = form.ticks;
  driver::RunEventsFor(60);
  EXPECT_EQ(form.ticks, stopped);
  form.tmr.setEnabled(true);
  EXPECT_TRUE(driver::WaitUntil([&] { return form.ticks > stopped; }, 2000));
}

TEST_F(TimerTest, AnUnloadedFormsTimerTicksNoMore) {
  int ticks = 0;  // the form itself is gone after its tick
  form.tmr.onTimer = [this, &ticks] {
    ++ticks;
    form.Unload();
  };
  form.Show();
  ASSERT_TRUE(driver::WaitUntil([&] { return ticks == 1; }, 2000));
  driver::RunEventsFor(60);
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(platform::Forms().empty());
}

TEST_F(TimerTest, NeverInsideAnotherHandlerNorInsideItself) {
  int depth = 0;
  int deepest = 0;
  bool tickedInsideClick = false;
  bool inClick = false;
  form.tmr.onTimer = [&] {
    tickedInsideClick = tickedInsideClick || inClick;
    deepest = std::max(deepest, ++depth);
    ++form.ticks;
    // A handler that runs the event loop must not let its own timer in.
    if (form.ticks == 1) driver::RunEventsFor(50);
    --depth;
  };
  form.lbl.onClick = [&] {
    inClick = true;
    driver::RunEventsFor(50);
    inClick = false;
  };
  form.Show();
  ASSERT_TRUE(driver::WaitUntil([&] { return form.ticks >= 2; }, 2000));
  driver::Click(form.lbl);
  const int afterClick = form.ticks;
  EXPECT_TRUE(driver::WaitUntil([&] { return form.ticks > afterClick; }, 2000));
  EXPECT_EQ(deepest, 1);
  EXPECT_FALSE(tickedInsideClick);
}

}  // namespace
