// The installed program when another client destroys one of its windows
// (`xdotool windowclose`, an XDestroyWindow): the window's form is unloaded as
// if the user had closed it, so the program ends with its last window. A
// window that is only unmapped, as window managers do with the windows of
// other desktops, stays loaded and comes back when mapped again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "desktop.h"

namespace {

using namespace desktop;

constexpr char kNewTitle[] = "ZURUVAR | Nuevo";

class DestroyedWindowTest : public testing::Test {
 protected:
  void SetUp() override { program_.emplace(InstalledProgram(), ProgramEnvironment()); }

  bool Shows(WindowId window) {
    const auto windows = VisibleWindowsOf(program_->pid());
    return std::find(windows.begin(), windows.end(), window) != windows.end();
  }

  Desktop desktop_{Desktop::Manager::kOpenbox};
  std::optional<Process> program_;
};

TEST_F(DestroyedWindowTest, TheMainWindowDestroyedFromOutsideEndsTheProgram) {
  const WindowId main = WaitForWindowNamed(program_->pid(), kNewTitle, 10s);
  ASSERT_NE(main, 0u);
  Capture("xdotool windowclose " + std::to_string(main));
  EXPECT_EQ(program_->WaitExit(10s), 0);
}

TEST_F(DestroyedWindowTest, TheSplashDestroyedFromOutsideEndsTheProgramWithNoMainWindow) {
  std::vector<WindowId> windows;
  ASSERT_TRUE(
      WaitFor([&] { return (windows = VisibleWindowsOf(program_->pid())).size() == 1; }, 10s));
  ASSERT_NE(WindowName(windows.front()), kNewTitle);
  Capture("xdotool windowclose " + std::to_string(windows.front()));
  bool mainWindowSeen = false;
  const bool ended = WaitFor(
      [&] {
        for (WindowId window : VisibleWindowsOf(program_->pid()))
          mainWindowSeen = mainWindowSeen || WindowName(window) == kNewTitle;
        return !program_->Running();
      },
      10s);
  EXPECT_TRUE(ended);
  EXPECT_EQ(program_->WaitExit(0ms), 0);
  EXPECT_FALSE(mainWindowSeen);
}

TEST_F(DestroyedWindowTest, AnUnmappedMainWindowStaysLoadedAndComesBack) {
  const WindowId main = WaitForWindowNamed(program_->pid(), kNewTitle, 10s);
  ASSERT_NE(main, 0u);
  Capture("xdotool windowunmap --sync " + std::to_string(main));
  ASSERT_FALSE(Shows(main));
  // A form unloaded with its window would end the program within a moment.
  EXPECT_FALSE(WaitFor([&] { return !program_->Running(); }, 2s)) << "the program ended";
  Capture("xdotool windowmap --sync " + std::to_string(main));
  EXPECT_TRUE(WaitFor([&] { return Shows(main); }, 5s)) << "the window did not come back";
  EXPECT_TRUE(program_->Running());
  EXPECT_EQ(WindowName(main), kNewTitle);

  Capture("xdotool windowclose " + std::to_string(main));
  EXPECT_EQ(program_->WaitExit(10s), 0);
}

}  // namespace
