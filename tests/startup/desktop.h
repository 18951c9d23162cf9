// Tools for the end-to-end tests, which drive the installed program as a user
// would on a desktop that the test's main has started (Xvfb and a window
// manager): start the program, find its windows and read their X properties
// through the X command-line tools, take screenshots.
//
// Nothing here links Qt or talks to the program from inside: everything goes
// through processes and the X server, as for any other client.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Runs a command through /bin/sh and returns its standard output.
std::string Capture(const std::string& command, int* status = nullptr);
std::string Quote(std::string_view word);  // for a shell command line

// Polls `done` every few milliseconds until it holds or `timeout` passes.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// The program installed by `cmake --install` from the build this test belongs
// to, into a temporary prefix that lasts as long as the test process.
std::filesystem::path InstalledProgram();

// A child process with extra environment entries ("NAME=value") and
// arguments. It is stopped (SIGTERM, then SIGKILL) when destroyed if still
// running.
class Process {
 public:
  Process(const std::filesystem::path& program, const std::vector<std::string>& extraEnvironment,
          const std::vector<std::string>& arguments = {});
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  pid_t pid() const { return pid_; }
  bool Running();
  // The exit status, or nothing if it has not ended within `timeout`; a
  // process ended by a signal reads as 128 + the signal's number.
  std::optional<int> WaitExit(std::chrono::milliseconds timeout);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

using WindowId = unsigned long;

// The process's top-level windows that are mapped, oldest first.
std::vector<WindowId> VisibleWindowsOf(pid_t pid);
std::string WindowName(WindowId window);  // _NET_WM_NAME, UTF-8
// The atoms of _NET_WM_STATE, such as "_NET_WM_STATE_SKIP_TASKBAR".
std::vector<std::string> WindowStates(WindowId window);
// What the window manager draws around the window: left, right, top, bottom.
std::vector<long> FrameExtents(WindowId window);
WindowId ActiveWindow();

struct Geometry {
  int x = 0;  // the client area on the screen, in pixels
  int y = 0;
  int width = 0;
  int height = 0;
};
Geometry WindowGeometry(WindowId window);

struct Point {
  int x = 0;
  int y = 0;
};
// Where the "+" of a main window is on the screen, found as a user finds it:
// the left-most of the light grey button outlines in the lower part of the
// window. Nothing when no outline shows.
std::optional<Point> PlusButtonOf(WindowId mainWindow);
void Click(Point point);  // with the left button, as a user would
// Types the lines into the window that has the keyboard, Return between them.
void TypeLines(const std::vector<std::string>& lines);

// Writes the part of the screen given by `area` as a PNG file.
void Screenshot(const Geometry& area, const std::filesystem::path& file);

// Where the tests keep their screenshots: $ZURUVAR_SCREENSHOTS when set,
// otherwise nothing is kept.
std::optional<std::filesystem::path> ScreenshotFolder();

}  // namespace desktop
