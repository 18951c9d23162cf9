// The main of the tests that need a real X server: it starts Xvfb on a free
// display (Xvfb picks it and tells us through -displayfd) and the openbox
// window manager on it, runs the tests on Qt's xcb platform, and stops both
// at the end. Both children also die with this process, however it ends.
// When CTest only lists the tests, nothing is started.
//
// Options of its own, taken before GoogleTest's, for the screens a test is
// run again on (tests/CMakeLists.txt):
//   --x-screen=WxHxD   the screen's size and depth (1280x1024x24)
//   --x-dpi=N          the server's resolution and Xft.dpi, which Qt scales by
//   --qt-scale=F       QT_SCALE_FACTOR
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

struct Screen {
  std::string size = "1280x1024x24";
  std::string dpi;  // the server's default when empty
};

// Takes this main's own options out of argv; the rest is GoogleTest's.
Screen TakeScreenOptions(int& argc, char** argv) {
  Screen screen;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char* option) {
      const std::string prefix = std::string(option) + "=";
      return arg.rfind(prefix, 0) == 0 ? arg.substr(prefix.size()) : std::string();
    };
    if (!value("--x-screen").empty()) {
      screen.size = value("--x-screen");
    } else if (!value("--x-dpi").empty()) {
      screen.dpi = value("--x-dpi");
    } else if (!value("--qt-scale").empty()) {
      setenv("QT_SCALE_FACTOR", value("--qt-scale").c_str(), 1);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  argv[argc] = nullptr;
  return screen;
}

// The display number Xvfb writes once it accepts connections.
std::string StartXvfb(const Screen& screen, pid_t& pid) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  std::vector<std::string> command{"Xvfb",      "-displayfd", std::to_string(pipeFds[1]),
                                   "-screen",   "0",          screen.size,
                                   "-nolisten", "tcp",        "-noreset"};
  if (!screen.dpi.empty()) command.insert(command.end(), {"-dpi", screen.dpi});
  pid = Spawn(command, pipeFds[1]);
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

// What xrdb would set: the resources of the screen, read by Qt (Xft.dpi) as
// by any other client, on the root window.
bool SetXftDpi(const std::string& display, const std::string& dpi) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool connected = !xcb_connection_has_error(connection);
  if (connected) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::string resources = "Xft.dpi:\t" + dpi + "\n";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, screen->root, XCB_ATOM_RESOURCE_MANAGER,
                        XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(resources.size()),
                        resources.data());
    xcb_flush(connection);
    xcb_get_input_focus_reply_t* sync =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    std::free(sync);
  }
  xcb_disconnect(connection);
  return connected;
}

bool ListingOnly(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const Screen screen = TakeScreenOptions(argc, argv);
  if (ListingOnly(argc, argv)) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
  }
  pid_t xvfb = -1;
  const std::string display = StartXvfb(screen, xvfb);
  if (display.empty()) {
    std::fprintf(stderr, "x11 test main: Xvfb did not start\n");
    Stop(xvfb);
    return 1;
  }
  setenv("DISPLAY", (":" + display).c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  unsetenv("WAYLAND_DISPLAY");

  if (!screen.dpi.empty() && !SetXftDpi(":" + display, screen.dpi))
    std::fprintf(stderr, "x11 test main: Xft.dpi was not set\n");

  const pid_t openbox = Spawn({"openbox", "--sm-disable"});
  if (!WindowManagerFrames(":" + display, 10s))
    std::fprintf(stderr, "x11 test main: openbox did not start managing windows\n");

  const int status = testsupport::RunTests(argc, argv);
  Stop(openbox);
  Stop(xvfb);
  return status;
}
