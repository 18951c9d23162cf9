// The main of the tests that need a real X server: they run on Qt's xcb
// platform on a desktop of their own (Xvfb and openbox), which goes with the
// process. When CTest only lists the tests, nothing is started.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "gui_test.h"
#include "x_desktop.h"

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
  std::optional<testsupport::XDesktop> desktop;
  try {
    desktop.emplace();
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "x11 test main: %s\n", error.what());
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  unsetenv("WAYLAND_DISPLAY");
  return testsupport::RunTests(argc, argv);
}
