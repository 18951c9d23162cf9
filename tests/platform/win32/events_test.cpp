// The Win32 backend's events on a real (Wine) window system: Resize once per
// real size change, the first before the window is on screen, a minimised
// window's normal size, the timer's gate, and
// a form unloaded inside its own handler.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>

#include "message_pump.h"
#include "platform/application.h"
#include "platform/text_box.h"
#include "platform/timer.h"

namespace {

using message_pump::PumpFor;
using message_pump::PumpUntil;

class EventForm : public platform::Form {
 public:
  EventForm() {
    setClientSize(6000, 4000);
    onResize = [this] { ++resizes; };
  }
  ~EventForm() override {
    if (destroyed) *destroyed = true;
  }
  platform::TextBox txt{*this};
  platform::Timer timer{*this};
  int resizes = 0;
  bool* destroyed = nullptr;
};

TEST(Win32Form, ResizeComesOncePerRealSizeChange) {
  EventForm form;
  form.Show();
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(form.resizes, 1) << "the first show";
  form.setWidth(form.Width() + 300);
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(form.resizes, 2) << "a new width";
  form.setWidth(form.Width());
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(form.resizes, 2) << "the same width again";
  // Windows repeats WM_SIZE for one size (twice at a first show, for one).
  const HWND window = reinterpret_cast<HWND>(form.hWnd());
  RECT client;
  GetClientRect(window, &client);
  SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  EXPECT_EQ(form.resizes, 2) << "a repeated WM_SIZE";
  form.Unload();
}

// Laid out before the system puts it on screen, the window's first picture
// is its laid-out one.
TEST(Win32Form, TheFirstResizeComesBeforeTheWindowIsOnScreen) {
  EventForm form;
  const HWND window = reinterpret_cast<HWND>(form.hWnd());
  bool visibleAtFirstResize = true;
  form.onResize = [&] {
    if (++form.resizes == 1) visibleAtFirstResize = IsWindowVisible(window) != FALSE;
  };
  form.Show();
  EXPECT_EQ(form.resizes, 1);
  EXPECT_FALSE(visibleAtFirstResize);
  EXPECT_TRUE(IsWindowVisible(window));
  form.Unload();
}

TEST(Win32Form, AMinimisedWindowReportsItsNormalSize) {
  EventForm form;
  form.Show();
  PumpFor(std::chrono::milliseconds(100));
  const float width = form.Width();
  const float height = form.Height();
  const float left = form.Left();
  const int before = form.resizes;
  form.setWindowState(platform::State::Minimized);
  ASSERT_TRUE(PumpUntil([&] { return form.WindowState() == platform::State::Minimized; }));
  EXPECT_TRUE(PumpUntil([&] { return form.resizes == before + 1; })) << "minimising resizes";
  EXPECT_EQ(form.Width(), width);
  EXPECT_EQ(form.Height(), height);
  EXPECT_EQ(form.Left(), left);
  EXPECT_EQ(form.ClientWidth(), 6000);
  form.setWindowState(platform::State::Normal);
  EXPECT_TRUE(PumpUntil([&] { return form.resizes == before + 2; })) << "restoring resizes";
  form.Unload();
}

TEST(Win32Timer, NeverTicksInsideAnotherHandler) {
  EventForm form;
  bool inChange = false;
  bool tickedInside = false;
  int ticks = 0;
  form.timer.setInterval(5);
  form.timer.onTimer = [&] {
    if (inChange) tickedInside = true;
    ++ticks;
  };
  form.txt.onChange = [&] {
    inChange = true;
    PumpFor(std::chrono::milliseconds(200));  // several ticks fall due meanwhile
    inChange = false;
  };
  form.Show();
  form.txt.setText(u"uno");
  EXPECT_FALSE(tickedInside);
  EXPECT_TRUE(PumpUntil([&] { return ticks > 0; }));
  form.timer.setEnabled(false);
  const int stopped = ticks;
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(ticks, stopped) << "a disabled timer ticks no more";
  form.Unload();
}

TEST(Win32Form, UnloadInsideItsOwnHandlerIsDeferred) {
  bool destroyed = false;
  EventForm& form = platform::NewForm<EventForm>();
  form.destroyed = &destroyed;
  std::u16string readAfterUnload;
  form.txt.onChange = [&] {
    form.Unload();
    readAfterUnload = form.txt.Text();  // still there until the handler ends
  };
  form.Show();
  form.txt.setText(u"adiós");
  EXPECT_EQ(readAfterUnload, u"adiós");
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(PumpUntil([&] { return destroyed; }));
}

}  // namespace
