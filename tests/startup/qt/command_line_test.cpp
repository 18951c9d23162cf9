// The installed program reads no command line: the options Qt would take for
// itself change nothing, the window looks as it always does; Qt's variables
// still do what they do. Where no display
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

struct Shot {
  Geometry area;
  std::string pixels;  // empty if no main window came
};

// The first main window's client area as painted once its toolbar shows,
// from a run with these arguments and variables.
Shot MainWindowShot(const std::vector<std::string>& arguments,
                    const std::vector<std::string>& variables = {}) {
  auto environment = ProgramEnvironment();
  environment.insert(environment.end(), variables.begin(), variables.end());
  Process program(InstalledProgram(), environment, arguments);
  const WindowId main = WaitForWindowNamed(program.pid(), kNewTitle, 10s);
  if (main == 0 || ToolbarButtonsOf(main).size() != 3) return {};
  const Geometry area = WindowGeometry(main);
  return {area, ScreenPixels(area)};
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
  const std::string usual = MainWindowShot({}).pixels;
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
    const std::string seen = MainWindowShot(options.arguments).pixels;
    EXPECT_EQ(seen.size(), usual.size()) << options.name << ": no main window of the usual size";
    EXPECT_LE(DifferingPixels(seen, usual), kCursorPixels) << options.name;
  }
}

TEST(CommandLine, QtsVariablesStillHold) {
  Desktop desktop(Desktop::Manager::kOpenbox);
  const Shot usual = MainWindowShot({});
  const Shot scaled = MainWindowShot({}, {"QT_SCALE_FACTOR=1.5"});
  ASSERT_FALSE(usual.pixels.empty());
  ASSERT_FALSE(scaled.pixels.empty());
  EXPECT_NEAR(scaled.area.width, usual.area.width * 1.5, 2);
  EXPECT_NEAR(scaled.area.height, usual.area.height * 1.5, 2);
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
