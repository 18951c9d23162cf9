// The installed program reads no command line: the options Qt would take for
// itself change nothing, the window looks as it always does. Where no display
// can be opened, whatever the variables say, it says so in one line naming
// the command and ends with status 1.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "desktop.h"

namespace {

using namespace desktop;

constexpr char kNewTitle[] = "ZURUVAR | Nuevo";

// The first main window's client area as painted once its toolbar shows,
// from a run with these arguments; empty if no main window comes.
std::string MainWindowPixels(const std::vector<std::string>& arguments) {
  Process program(InstalledProgram(), ProgramEnvironment(), arguments);
  const WindowId main = WaitForWindowNamed(program.pid(), kNewTitle, 10s);
  if (main == 0 || ToolbarButtonsOf(main).size() != 3) return {};
  return ScreenPixels(WindowGeometry(main));
}

std::size_t DifferingPixels(const std::string& one, const std::string& other) {
  std::size_t differing = 0;
  for (std::size_t i = 0; i + 2 < one.size() && i + 2 < other.size(); i += 3)
    differing += one.compare(i, 3, other, i, 3) != 0;
  return differing;
}

struct QtOptions {
  const char* name;
  std::vector<std::string> arguments;
};

TEST(CommandLine, QtsOwnOptionsChangeNothing) {
  Desktop desktop(Desktop::Manager::kOpenbox);
  // A style sheet that, read, would paint every widget red.
  const TemporaryFile red("red.qss", "* { background: rgb(255, 0, 0); color: rgb(255, 0, 0); }");
  const std::string usual = MainWindowPixels({});
  ASSERT_FALSE(usual.empty()) << "no main window without options";
  const QtOptions cases[] = {
      {"mirrored", {"-reverse"}},
      {"a style sheet", {"-stylesheet", red.path.string()}},
      {"another platform", {"-platform", "offscreen"}},
      {"another display", {"-display", ":9876"}},
      {"a window geometry", {"-qwindowgeometry", "200x100+0+0"}},
  };
  // The text cursor blinks: it may differ, a column of a few pixels.
  constexpr std::size_t kCursorPixels = 60;
  for (const auto& options : cases) {
    std::cerr << options.name << "\n";
    const std::string seen = MainWindowPixels(options.arguments);
    EXPECT_EQ(seen.size(), usual.size()) << options.name << ": no main window of the usual size";
    EXPECT_LE(DifferingPixels(seen, usual), kCursorPixels) << options.name;
  }
}

struct NoDisplay {
  const char* name;
  std::vector<std::string> environment;
  const char* problem;
};

TEST(CommandLine, WithNoDisplayTheInstalledProgramNamesItselfAndEndsWithStatusOne) {
  const TemporaryFolder runtime;
  const std::string runtimeFolder = "XDG_RUNTIME_DIR=" + runtime.path.string();
  const NoDisplay cases[] = {
      {"nothing set", {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, "DISPLAY is not set"},
      {"X11 chosen with no DISPLAY",
       {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb"},
       "QT_QPA_PLATFORM=xcb and DISPLAY is not set"},
      {"a compositor that is not there",
       {"DISPLAY", "WAYLAND_DISPLAY=nobody-here", "QT_QPA_PLATFORM", runtimeFolder},
       "DISPLAY is not set, no Wayland compositor answers on WAYLAND_DISPLAY=nobody-here"},
  };
  for (const auto& noDisplay : cases) {
    const auto errors = runtime.path / "stderr";
    Process program(InstalledProgram(), noDisplay.environment, {}, errors);
    EXPECT_EQ(program.WaitExit(10s), 1) << noDisplay.name;
    EXPECT_EQ(FileText(errors),
              std::string("zuruvar: no display to open (") + noDisplay.problem +
                  "); run it inside a desktop session, or as `xvfb-run zuruvar`\n")
        << noDisplay.name;
  }
}

}  // namespace
