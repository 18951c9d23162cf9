// The splash's timeline, driven by its own timers through the event loop: each
// timer's real handler runs, and the test looks at the window after every tick.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "driver.h"
#include "form_fixture.h"
#include "mainwin/frm_estand.h"
#include "platform/application.h"
#include "startup/frm_inicio.h"

namespace {

using mainwin::frmEstand;
using platform::rgb;
using startup::frmInicio;

// Checks the splash's opening place, the fade of its title, the growth of its bars and the
// hand-over to the main window. The fixture makes a splash that is not yet shown; the timeline
// tests wrap a timer's handler, call Show, and pump events until a timer or the list of forms
// reaches the awaited state. The wrappers record into the test's locals, which are compared once
// the wait is over. Wrapping has to come before Show, or early ticks could go unrecorded.
template <class F>
int CountOf() {
  int count = 0;
  // The comparison adds 0 or 1, and a form of a class derived from F counts too.
  for (platform::Form* form : platform::Forms()) count += dynamic_cast<F*>(form) != nullptr;
  return count;
}

// Runs `after` each time the timer has run its own handler.
void AfterEachTick(platform::Timer& timer, std::function<void()> after) {
  // The capture copies the old handler before the assignment replaces it, so the wrapper calls the
  // timer's own handler and not itself.
  timer.onTimer = [handler = timer.onTimer, after = std::move(after)] {
    handler();
    after();
  };
}

class SplashTest : public driver::FormsTest {
 protected:
  frmInicio& splash = platform::NewForm<frmInicio>();
};

TEST_F(SplashTest, OpensBorderlessInTheMiddleOfTheWorkArea) {
  splash.Timer3.setEnabled(false);  // no hand-over while the test looks
  splash.Show();
  ASSERT_TRUE(driver::WaitUntil([&] { return driver::ShownOnScreen(splash); }));
  const driver::Rect area = driver::WorkArea();
  const driver::Rect frame = driver::OuterFrame(splash);
  EXPECT_EQ(frame, driver::ClientArea(splash)) << "the splash has a frame or a title bar";
  // A frame cut by the area's edge would give a smaller intersection, so equality means it lies
  // wholly inside.
  EXPECT_EQ(area.intersected(frame), frame) << frame << " outside " << area;
  // One pixel is allowed because an odd remainder cannot be halved: 501 spare pixels leave 250 on
  // one side and 251 on the other.
  EXPECT_LE(std::abs(frame.center().x - area.center().x), 1) << frame << " in " << area;
  EXPECT_LE(std::abs(frame.center().y - area.center().y), 1) << frame << " in " << area;
}

TEST_F(SplashTest, TitleFadesThroughTwentyFiveGreysToBlackAndThenTimer1Stops) {
  EXPECT_EQ(splash.lblWord.ForeColor(), rgb(255, 255, 255)) << "the title starts unseen";
  std::vector<platform::Color> greys;
  int ticks = 0;
  AfterEachTick(splash.Timer1, [&] {
    ++ticks;
    // The tick that stops the timer paints no new grey, so it is counted in `ticks` but kept out
    // of `greys`.
    if (splash.Timer1.Enabled()) greys.push_back(splash.lblWord.ForeColor());
  });
  splash.Show();
  ASSERT_TRUE(driver::WaitUntil([&] { return !splash.Timer1.Enabled(); }, 5000));
  driver::RunEventsFor(100);  // a stopped timer ticks no more

  std::vector<platform::Color> expected;
  // From 240 down to 0 in tens gives 24 steps and so 25 greys.
  for (int grey = 240; grey >= 0; grey -= 10) expected.push_back(rgb(grey, grey, grey));
  EXPECT_EQ(expected.size(), 25u);
  EXPECT_EQ(greys, expected);
  EXPECT_EQ(ticks, 26) << "the tick after black only stops the timer";
  EXPECT_EQ(splash.lblWord.ForeColor(), rgb(0, 0, 0));
}

// What the bars look like after one tick of Timer2.
struct BarState {
  int tick = 0;
  float greyHeight = 0, blueLeft = 0, blueWidth = 0;
  bool crossingVisible = false;
  float crossingLeft = 0, crossingWidth = 0, crossingTop = 0, crossingHeight = 0;
  // Read after the handler has run, so the tick that stops a timer already records it as off.
  bool barTimerOn = false, handOverTimerOn = false;
};

struct BarRow {
  const char* name;
  BarState expected;
};

TEST_F(SplashTest, BarsGrowCrossAtStep35AndHandOverToTimer3AtStep41) {
  std::vector<BarState> ticks;
  int mainWindowsSeen = 0;
  AfterEachTick(splash.Timer2, [&] {
    // Ticks are numbered from 1: the size is read before the push, so the first entry gets 1 and
    // tick n sits at index n - 1.
    ticks.push_back({static_cast<int>(ticks.size()) + 1, splash.Shape2.Height(),
                     splash.Shape1.Left(), splash.Shape1.Width(), splash.Shape3.Visible(),
                     splash.Shape3.Left(), splash.Shape3.Width(), splash.Shape3.Top(),
                     splash.Shape3.Height(), splash.Timer2.Enabled(), splash.Timer3.Enabled()});
    mainWindowsSeen += CountOf<frmEstand>();
  });
  splash.Show();
  ASSERT_TRUE(driver::WaitUntil([&] { return splash.Timer3.Enabled(); }, 10000));
  // Stops here on a wrong count, since the rows below index up to tick 41.
  ASSERT_EQ(ticks.size(), 41u);

  // Each growing tick adds 120 to the grey height and moves the blue left edge by -200 while
  // widening it by 200. Tick 34 is 33 steps after the first: 135 + 3960 = 4095, 7600 - 6600 = 1000
  // and 215 + 6600 = 6815. Tick 41 changes no size, only the timers.
  const BarRow rows[] = {
      {"first step", {1, 135, 7600, 215, false, 960, 15, 3240, 495, true, false}},
      {"blue bar short of the grey column",
       {34, 4095, 1000, 6815, false, 960, 15, 3240, 495, true, false}},
      {"crossing shows", {35, 4215, 800, 7015, true, 480, 495, 3240, 495, true, false}},
      {"crossing set again", {36, 4335, 600, 7215, true, 480, 495, 3240, 495, true, false}},
      {"blue bar past the column", {37, 4455, 400, 7415, true, 480, 495, 3240, 495, true, false}},
      {"last growth", {40, 4815, -200, 8015, true, 480, 495, 3240, 495, true, false}},
      {"bars done", {41, 4815, -200, 8015, true, 480, 495, 3240, 495, false, true}},
  };
  for (const auto& [name, want] : rows) {
    SCOPED_TRACE(name);
    const BarState& got = ticks.at(want.tick - 1);
    EXPECT_EQ(got.greyHeight, want.greyHeight);
    EXPECT_EQ(got.blueLeft, want.blueLeft);
    EXPECT_EQ(got.blueWidth, want.blueWidth);
    EXPECT_EQ(got.blueLeft + got.blueWidth, 7815) << "the blue bar's right end moved";
    EXPECT_EQ(got.crossingVisible, want.crossingVisible);
    EXPECT_EQ(got.crossingLeft, want.crossingLeft);
    EXPECT_EQ(got.crossingWidth, want.crossingWidth);
    EXPECT_EQ(got.crossingTop, want.crossingTop);
    EXPECT_EQ(got.crossingHeight, want.crossingHeight);
    EXPECT_EQ(got.barTimerOn, want.barTimerOn);
    EXPECT_EQ(got.handOverTimerOn, want.handOverTimerOn);
  }
  EXPECT_EQ(mainWindowsSeen, 0) << "a main window came before the hand-over";
}

TEST_F(SplashTest, HandOverShowsOneMainWindowBeforeTheSplashGoes) {
  int handOvers = 0;
  // Starts at -1 so that a handler that never ran differs from one that found no main window.
  int mainWindowsBefore = -1;
  bool mainWindowLoaded = false;
  // Wrapped by hand because the main windows must be counted before the handler as well as looked
  // at after it.
  splash.Timer3.onTimer = [&, handler = splash.Timer3.onTimer] {
    ++handOvers;
    mainWindowsBefore = CountOf<frmEstand>();
    handler();
    for (platform::Form* form : platform::Forms())
      if (dynamic_cast<frmEstand*>(form)) mainWindowLoaded = form->Loaded();
  };
  splash.Show();
  // Asks the list of forms and not `splash`, whose form goes away during this wait.
  ASSERT_TRUE(driver::WaitUntil([] { return CountOf<frmInicio>() == 0; }, 10000));
  driver::RunEventsFor(700);  // longer than Timer3's interval

  EXPECT_EQ(handOvers, 1);
  EXPECT_EQ(mainWindowsBefore, 0);
  EXPECT_TRUE(mainWindowLoaded) << "the main window was not shown before the splash went";
  EXPECT_EQ(CountOf<frmEstand>(), 1);
  EXPECT_EQ(platform::Forms().size(), 1u);
}

}  // namespace
