// Tools for the end-to-end tests, which drive the installed program as a user
// would: a desktop of their own (Xvfb, with or without a window manager, or
// the Weston compositor, with or without XWayland),
// starting the program, finding its windows and reading their X properties
// through the X command-line tools, clicking, typing, screenshots.
//
// Nothing here talks to the program from inside: everything goes through
// processes and the X server, as for any other client. The test process
// itself connects to the X server only to see the window manager ready.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "x_desktop.h"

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

// The tests' own desktop (see x_desktop.h), named as these tests ask for it.
class Desktop : public driver::XDesktop {
 public:
  enum class Manager { kNone, kOpenbox };
  explicit Desktop(Manager manager, bool blackRoot = false)
      : XDesktop(Options(manager, blackRoot)) {}

 private:
  static driver::XDesktopOptions Options(Manager manager, bool blackRoot) {
    driver::XDesktopOptions options;
    options.windowManager = manager == Manager::kOpenbox;
    options.blackRoot = blackRoot;
    return options;
  }
};

// A folder of this test process's own in the temporary folder, for it alone
// (mode 0700, as XDG_RUNTIME_DIR must be), removed with its contents.
struct TemporaryFolder {
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();
  std::filesystem::path path;
};

// Weston, headless, with a runtime folder and a socket of its own; with
// XWayland, DISPLAY points at XWayland's display while the object lives,
// otherwise DISPLAY is unset.
class WaylandDesktop {
 public:
  enum class XWayland { kOff, kOn };
  explicit WaylandDesktop(XWayland xwayland);
  WaylandDesktop(const WaylandDesktop&) = delete;
  WaylandDesktop& operator=(const WaylandDesktop&) = delete;
  ~WaylandDesktop();

  // What a client of this desktop finds in its environment: the runtime
  // folder, the socket's name, and DISPLAY (XWayland's, or none).
  std::vector<std::string> ClientEnvironment() const;
  void EndCompositor();

 private:
  TemporaryFolder runtime_;
  std::string socket_;
  std::string xDisplay_;
  std::unique_ptr<driver::ChildProcess> compositor_;
};

// A file of this test process's own in the temporary folder, removed with
// the object.
struct TemporaryFile {
  TemporaryFile(const std::string& name, const std::string& text);
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();
  std::filesystem::path path;
};

std::string FileText(const std::filesystem::path& file);  // empty when unreadable

// The environment the installed program needs beside the test's: Qt on the X
// server, whatever platform the test itself was started with.
std::vector<std::string> ProgramEnvironment();

// A child process with extra environment entries ("NAME=value", or "NAME"
// alone to leave NAME unset) and arguments; its output goes to the test's,
// its standard error into a file when one is given.
class Process : public driver::ChildProcess {
 public:
  Process(const std::filesystem::path& program, const std::vector<std::string>& extraEnvironment,
          const std::vector<std::string>& arguments = {},
          const std::optional<std::filesystem::path>& errorFile = std::nullopt);
};

using WindowId = unsigned long;

// The process's top-level windows that are mapped, oldest first.
std::vector<WindowId> VisibleWindowsOf(pid_t pid);
std::string WindowName(WindowId window);  // _NET_WM_NAME, UTF-8
// A mapped window of the process with that name, once there is one; 0 if
// none comes within `timeout`.
WindowId WaitForWindowNamed(pid_t pid, const std::string& name, std::chrono::milliseconds timeout);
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
// window. Nothing when no outline shows within a few seconds.
std::optional<Point> PlusButtonOf(WindowId mainWindow);
// The same for each of the toolbar's buttons, left to right: "+", "Limpiar",
// "Acerca". Empty when no outline shows within a few seconds.
std::vector<Point> ToolbarButtonsOf(WindowId mainWindow);
void Click(Point point);  // with the left button, as a user would
// Types the lines into the window that has the keyboard, Return between them.
void TypeLines(const std::vector<std::string>& lines);

// The part of the screen given by `area`, 8-bit RGB row by row; empty when
// it cannot be read.
std::string ScreenPixels(const Geometry& area);
// Writes the part of the screen given by `area` as a PNG file.
void Screenshot(const Geometry& area, const std::filesystem::path& file);

// Where the tests keep their screenshots: $ZURUVAR_SCREENSHOTS when set,
// otherwise nothing is kept.
std::optional<std::filesystem::path> ScreenshotFolder();

}  // namespace desktop
