// On a real display, a timer that is due waits for what is already queued:
// the input the X server has sent and the paints Qt has scheduled. Under Qt's
// offscreen platform both arrive as posted events ahead of timers anyway, so
// only here can a tick overtake them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "driver.h"
#include "form_fixture.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/text_box.h"
#include "platform/timer.h"

namespace {

class TimerForm : public platform::Form {
 public:
  TimerForm() {
    setClientSize(4500, 3000);
    setStartUpPosition(platform::StartPosition::CenterScreen);
    lbl.Move(0, 0, 3000, 300);
    txt.Move(0, 600, 4500, 2400);
    tmr.setInterval(10);
    tmr.setEnabled(false);
  }
  platform::Label lbl{*this};
  platform::TextBox txt{*this};
  platform::Timer tmr{*this};
};

// Holds the thread without running the event loop, as a long handler does.
void Busy(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

class TimerX11Test : public driver::ShownForm<TimerForm> {
 protected:
  void SetUp() override {
    ShownForm::SetUp();
    form.txt.SetFocus();
    ASSERT_TRUE(driver::WaitUntil([&] { return form.txt.HasFocus(); }, 5000));
  }
};

// The keys reach the X server, and our input queue, while a handler runs;
// the tick that is due by then must come after them.
TEST_F(TimerX11Test, TickComesAfterInputQueuedDuringAHandler) {
  std::u16string atTick;
  bool ticked = false;
  form.tmr.onTimer = [&] {
    atTick = form.txt.Text();
    ticked = true;
    form.tmr.setEnabled(false);
  };
  form.lbl.onClick = [&] {
    form.tmr.setEnabled(true);
    ASSERT_EQ(std::system("xdotool type --delay 1 hola"), 0);
    Busy(200);
  };
  driver::Click(form.lbl);
  ASSERT_TRUE(driver::WaitUntil([&] { return ticked; }, 5000));
  EXPECT_EQ(atTick, u"hola") << driver::Describe(atTick);
}

// The edit shows a notice and arms the timer, as the main window does; the
// tick must find the notice painted.
TEST_F(TimerX11Test, TickComesAfterPendingPaints) {
  const driver::PaintWatch paints(form.lbl);
  form.lbl.setCaption(u"...");
  ASSERT_TRUE(driver::WaitUntil([&] { return paints.count() > 0; }, 2000));
  int paintsAtEdit = -1;
  int paintsAtTick = -1;
  for (int round = 0; round < 20; ++round) {
    form.txt.onChange = [&] {
      form.lbl.setCaption(round % 2 ? u"CONTANDO..." : u"LISTO");
      paintsAtEdit = paints.count();
      form.tmr.setEnabled(true);
      Busy(30);  // the count timer is due before the loop runs again
    };
    form.tmr.onTimer = [&] {
      paintsAtTick = paints.count();
      form.tmr.setEnabled(false);
    };
    paintsAtTick = -1;
    driver::TypeText(form.txt, u"a");
    ASSERT_TRUE(driver::WaitUntil([&] { return paintsAtTick >= 0; }, 2000));
    ASSERT_GT(paintsAtTick, paintsAtEdit) << "round " << round << ": ticked before the paint";
  }
}

}  // namespace
