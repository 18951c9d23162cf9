// The main of the tests that need a real X server: they run on Qt's xcb
// platform on a desktop of their own (Xvfb and openbox), which goes with the
// process. When CTest only lists the tests, nothing is started.
//
// Options of its own, taken before GoogleTest's, for the screens a test is
// run again on (tests/CMakeLists.txt):
//   --x-screen=WxHxD   the screen's size and depth (1280x1024x24)
//   --x-dpi=N          the server's resolution and Xft.dpi, which Qt scales by
//   --qt-scale=F       QT_SCALE_FACTOR
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "qt/driver_qt.h"
#include "x_desktop.h"

namespace {

// Takes this main's own options out of argv; the rest is GoogleTest's.
driver::XDesktopOptions TakeScreenOptions(int& argc, char** argv) {
  driver::XDesktopOptions options;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char* option) {
      const std::string prefix = std::string(option) + "=";
      return arg.rfind(prefix, 0) == 0 ? arg.substr(prefix.size()) : std::string();
    };
    if (!value("--x-screen").empty()) {
      options.screen = value("--x-screen");
    } else if (!value("--x-dpi").empty()) {
      options.dpi = value("--x-dpi");
    } else if (!value("--qt-scale").empty()) {
      setenv("QT_SCALE_FACTOR", value("--qt-scale").c_str(), 1);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  argv[argc] = nullptr;
  return options;
}

bool ListingOnly(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const driver::XDesktopOptions options = TakeScreenOptions(argc, argv);
  if (ListingOnly(argc, argv)) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
  }
  std::optional<driver::XDesktop> desktop;
  try {
    desktop.emplace(options);
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "x11 test main: %s\n", error.what());
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  unsetenv("WAYLAND_DISPLAY");
  return driver::qt::RunTests(argc, argv);
}
