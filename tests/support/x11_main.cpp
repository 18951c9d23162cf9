// The main of the tests that need a real X server: it starts Xvfb on a free
// display (Xvfb picks it and tells us through -displayfd) and the openbox
// window manager on it, runs the tests on Qt's xcb platform, and stops both
// at the end. Both children also die with this process, however it ends.
// When CTest only lists the tests, nothing is started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "gui_test.h"

namespace {

using namespace std::chrono_literals;

using testsupport::Spawn;
using testsupport::Stop;

// The display number Xvfb writes once it accepts connections.
std::string StartXvfb(pid_t& pid) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  pid = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", "-noreset"},
              pipeFds[1]);
  close(pipeFds[1]);
  std::string number;
  char c;
  while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeFds[0]);
  return number;
}

// A window manager is in charge once it frames a new window: it reparents
// it into a frame of its own. (Its check property and its hold on the root
// window come earlier, before it manages windows.)
bool WindowManagerFrames(const std::string& display, std::chrono::milliseconds timeout) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return false;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t probe = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 10, 10, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  xcb_map_window(connection, probe);
  xcb_flush(connection);
  bool framed = false;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!framed && std::chrono::steady_clock::now() < deadline) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, probe), nullptr);
    framed = tree && tree->parent != screen->root;
    std::free(tree);
    if (!framed) std::this_thread::sleep_for(20ms);
  }
  xcb_destroy_window(connection, probe);
  xcb_disconnect(connection);
  return framed;
}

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
  pid_t xvfb = -1;
  const std::string display = StartXvfb(xvfb);
  if (display.empty()) {
    std::fprintf(stderr, "x11 test main: Xvfb did not start\n");
    Stop(xvfb);
    return 1;
  }
  setenv("DISPLAY", (":" + display).c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  unsetenv("WAYLAND_DISPLAY");

  const pid_t openbox = Spawn({"openbox", "--sm-disable"});
  if (!WindowManagerFrames(":" + display, 10s))
    std::fprintf(stderr, "x11 test main: openbox did not start managing windows\n");

  const int status = testsupport::RunTests(argc, argv);
  Stop(openbox);
  Stop(xvfb);
  return status;
}
