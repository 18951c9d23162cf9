// The installed program on a Wayland desktop (Weston, headless). Where the
// session also has XWayland and the user chose no platform, the program runs
// on X11 through it, so that its windows are placed and hinted as on any X
// desktop; where there is only Wayland it runs as a native Wayland client.
// Either way it shows the splash, then the main window, and ends cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "desktop.h"

namespace {

using namespace desktop;

constexpr char kNewTitle[] = "ZURUVAR | Nuevo";

// What the program finds on such a desktop, the platform left to it.
std::vector<std::string> EnvironmentOn(const WaylandDesktop& desktop) {
  auto environment = desktop.ClientEnvironment();
  environment.emplace_back("QT_QPA_PLATFORM");
  return environment;
}

TEST(Wayland, WithXWaylandTheProgramRunsOnX11) {
  WaylandDesktop desktop(WaylandDesktop::XWayland::kOn);
  Process program(InstalledProgram(), EnvironmentOn(desktop));
  std::vector<WindowId> windows;
  ASSERT_TRUE(WaitFor([&] { return (windows = VisibleWindowsOf(program.pid())).size() == 1; }, 10s))
      << "no splash on XWayland's display";
  // Centred, as on any X desktop (a compositor places native windows itself),
  // once framed, within the splash's life.
  int screenWidth = 0, screenHeight = 0;
  std::istringstream(Capture("xdotool getdisplaygeometry")) >> screenWidth >> screenHeight;
  Geometry splash;
  const bool centred = WaitFor(
      [&] {
        splash = WindowGeometry(windows.front());
        return std::abs(2 * splash.x + splash.width - screenWidth) <= 2 &&
               std::abs(2 * splash.y + splash.height - screenHeight) <= 2;
      },
      1500ms);
  EXPECT_TRUE(centred) << "the splash is at " << splash.x << ", " << splash.y << " ("
                       << splash.width << " by " << splash.height << ") on a screen of "
                       << screenWidth << " by " << screenHeight;
  const WindowId main = WaitForWindowNamed(program.pid(), kNewTitle, 10s);
  ASSERT_NE(main, 0u) << "no main window on XWayland's display";
  Capture("xdotool windowclose " + std::to_string(main));
  EXPECT_EQ(program.WaitExit(10s), 0);
}

// The requests that the program sends its compositor, as libwayland logs
// them: the windows it makes and the titles it gives them.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(Wayland, WithOnlyWaylandTheProgramRunsNativelyAndEndsWithItsCompositor) {
  WaylandDesktop desktop(WaylandDesktop::XWayland::kOff);
  TemporaryFolder folder;
  const auto errors = folder.path / "stderr";
  auto environment = EnvironmentOn(desktop);
  environment.emplace_back("WAYLAND_DEBUG=client");
  Process program(InstalledProgram(), environment, {}, errors);
  const std::string mainTitle = std::string(".set_title(\"") + kNewTitle + "\")";
  ASSERT_TRUE(WaitFor([&] { return FileText(errors).find(mainTitle) != std::string::npos; }, 10s))
      << "no main window on the compositor:\n"
      << FileText(errors);
  EXPECT_EQ(Count(FileText(errors), ".get_toplevel("), 2u) << "the splash and the main window";

  desktop.EndCompositor();
  EXPECT_EQ(program.WaitExit(10s), 1);
  const std::string said = FileText(errors);
  EXPECT_TRUE(
      said.ends_with("\nzuruvar: the connection to the display was lost; the program ends\n"))
      << said.substr(said.size() - std::min<std::size_t>(said.size(), 400));
}

}  // namespace
