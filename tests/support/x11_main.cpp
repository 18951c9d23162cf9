// The main of the tests that need a real X server: it starts Xvfb on a free
// display and the openbox window manager on it, runs the tests on Qt's xcb
// platform, and stops both at the end. When CTest only lists the tests,
// nothing is started.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gui_test.h"
#include "x11_display.h"

namespace {

bool ListingOnly(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (ListingOnly(argc, argv)) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
  }
  testsupport::VirtualDisplay display;
  if (!display.Started()) {
    std::fprintf(stderr, "x11 test main: Xvfb did not start\n");
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  unsetenv("WAYLAND_DISPLAY");
  if (!display.StartWindowManager(std::chrono::seconds(10)))
    std::fprintf(stderr, "x11 test main: openbox did not start managing windows\n");
  return testsupport::RunTests(argc, argv);
}
