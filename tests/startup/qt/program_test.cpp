// The installed program as a user runs it, on a desktop of its own with a
// window manager: the splash, the hand-over to the main window, which gets the
// keyboard, typing, "+", and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "desktop.h"

namespace {

using namespace desktop;

constexpr char kNewTitle[] = "ZURUVAR | Nuevo";

// Twips of the splash, to aim at its "x".
constexpr double kSplashWidth = 7815, kSplashHeight = 4455;
constexpr double kEscCentreX = 7440 + 255 / 2.0, kEscCentreY = 120 + 255 / 2.0;

class ProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto program = InstalledProgram();
    started_ = Clock::now();
    program_.emplace(program, ProgramEnvironment());
  }

  // The one mapped window of the program, once there is exactly one.
  WindowId WaitForOnlyWindow(std::chrono::milliseconds timeout) {
    std::vector<WindowId> windows;
    WaitFor([&] { return (windows = VisibleWindowsOf(program_->pid())).size() == 1; }, timeout);
    return windows.size() == 1 ? windows.front() : 0;
  }

  WindowId WaitForMainWindow() { return WaitForWindowNamed(program_->pid(), kNewTitle, 10s); }

  static void KeepScreenshot(const Geometry& area, const char* name) {
    if (auto folder = ScreenshotFolder()) Screenshot(area, *folder / name);
  }

  Desktop desktop_{Desktop::Manager::kOpenbox};
  Clock::time_point started_;
  std::optional<Process> program_;
};

TEST_F(ProgramTest, SplashIsBorderlessOffTheTaskbarAndHandsOverToTheMainWindow) {
  const WindowId splash = WaitForOnlyWindow(10s);
  ASSERT_NE(splash, 0u) << "no splash window appeared";
  const auto shownAfter = Clock::now() - started_;

  const auto states = WindowStates(splash);
  EXPECT_NE(std::find(states.begin(), states.end(), "_NET_WM_STATE_SKIP_TASKBAR"), states.end());
  EXPECT_EQ(FrameExtents(splash), (std::vector<long>{0, 0, 0, 0})) << "the splash has a frame";
  EXPECT_NE(WindowName(splash), kNewTitle);

  // Centred on the screen, to a pixel.
  int screenWidth = 0, screenHeight = 0;
  std::istringstream(Capture("xdotool getdisplaygeometry")) >> screenWidth >> screenHeight;
  const Geometry area = WindowGeometry(splash);
  EXPECT_NEAR(area.x + area.width / 2.0, screenWidth / 2.0, 1);
  EXPECT_NEAR(area.y + area.height / 2.0, screenHeight / 2.0, 1);

  // Mid-animation: the title is black, the bars are still growing and have
  // just crossed.
  std::this_thread::sleep_until(started_ + shownAfter + 1150ms);
  KeepScreenshot(area, "splash.png");

  const WindowId main = WaitForMainWindow();
  ASSERT_NE(main, 0u) << "no window titled " << kNewTitle;
  const auto mainAfter = Clock::now() - started_;
  // The splash runs about 1.7 s from its load, which comes after the start;
  // timers may come a little early.
  EXPECT_GT(mainAfter, 1500ms);
  std::cout << "splash after " << shownAfter / 1ms << " ms, main window after " << mainAfter / 1ms
            << " ms\n";

  EXPECT_TRUE(WaitFor([&] { return VisibleWindowsOf(program_->pid()).size() == 1; }, 5s))
      << "the splash did not go";
  const auto mainStates = WindowStates(main);
  EXPECT_EQ(std::find(mainStates.begin(), mainStates.end(), "_NET_WM_STATE_SKIP_TASKBAR"),
            mainStates.end());
  const auto frame = FrameExtents(main);
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_GT(frame[2], 0) << "the main window has no title bar";
}

TEST_F(ProgramTest, TypingRetitlesPlusOpensAnotherAndClosingBothEndsTheProgram) {
  const WindowId first = WaitForMainWindow();
  ASSERT_NE(first, 0u);
  // Nothing is clicked first: the keys must reach the text box because the
  // splash handed the keyboard over with the window.
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == first; }, 5s))
      << "the main window does not have the keyboard";

  TypeLines({"Hola mundo 2012", "Sigue"});
  EXPECT_TRUE(WaitFor([&] { return WindowName(first) == "ZURUVAR | Hola mundo 2012"; }, 5s))
      << "title is \"" << WindowName(first) << "\"";

  const Geometry client = WindowGeometry(first);
  const auto frame = FrameExtents(first);
  ASSERT_EQ(frame.size(), 4u);
  KeepScreenshot({client.x - static_cast<int>(frame[0]), client.y - static_cast<int>(frame[2]),
                  client.width + static_cast<int>(frame[0] + frame[1]),
                  client.height + static_cast<int>(frame[2] + frame[3])},
                 "main-window.png");

  const auto plus = PlusButtonOf(first);
  ASSERT_TRUE(plus) << "no button outline in the main window";
  Click(*plus);

  std::vector<WindowId> windows;
  ASSERT_TRUE(
      WaitFor([&] { return (windows = VisibleWindowsOf(program_->pid())).size() == 2; }, 5s))
      << "\"+\" opened no second window";
  const WindowId second = windows.front() == first ? windows.back() : windows.front();
  EXPECT_EQ(WindowName(second), kNewTitle);
  EXPECT_EQ(WindowName(first), "ZURUVAR | Hola mundo 2012");

  for (WindowId window : {second, first}) {
    Capture("xdotool windowactivate --sync " + std::to_string(window) + " key alt+F4");
    ASSERT_TRUE(WaitFor(
        [&] {
          const auto left = VisibleWindowsOf(program_->pid());
          return std::find(left.begin(), left.end(), window) == left.end();
        },
        5s));
    if (window == second) {
      EXPECT_TRUE(program_->Running()) << "one window is still open";
    }
  }
  EXPECT_EQ(program_->WaitExit(10s), 0);
}

TEST_F(ProgramTest, ClickOnTheSplashsXEndsTheProgramWithNoMainWindow) {
  const WindowId splash = WaitForOnlyWindow(10s);
  ASSERT_NE(splash, 0u);
  const Geometry area = WindowGeometry(splash);
  Click({area.x + static_cast<int>(area.width * kEscCentreX / kSplashWidth),
         area.y + static_cast<int>(area.height * kEscCentreY / kSplashHeight)});

  bool mainWindowSeen = false;
  const auto status = [&]() -> std::optional<int> {
    const auto deadline = Clock::now() + 10s;
    while (Clock::now() < deadline) {
      for (WindowId window : VisibleWindowsOf(program_->pid()))
        mainWindowSeen = mainWindowSeen || WindowName(window).starts_with("ZURUVAR |");
      if (auto status = program_->WaitExit(20ms)) return status;
    }
    return std::nullopt;
  }();
  EXPECT_EQ(status, 0) << "the program did not end";
  EXPECT_FALSE(mainWindowSeen);
}

}  // namespace
