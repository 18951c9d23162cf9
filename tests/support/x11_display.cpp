#include "x11_display.h"

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "child_process.h"

namespace testsupport {

namespace {

using namespace std::chrono_literals;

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

}  // namespace

VirtualDisplay::VirtualDisplay(const std::string& screen) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
  server_ = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen,
                   "-nolisten", "tcp", "-noreset"},
                  pipeFds[1]);
  close(pipeFds[1]);
  // Xvfb writes its number, then a newline, once it accepts connections.
  std::string number;
  char c;
  while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeFds[0]);
  if (number.empty()) return;
  name_ = ":" + number;
  setenv("DISPLAY", name_.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
  Stop(manager_);
  Stop(server_);
}

bool VirtualDisplay::StartWindowManager(std::chrono::milliseconds timeout) {
  manager_ = Spawn({"openbox", "--sm-disable"});
  return WindowManagerFrames(name_, timeout);
}

}  // namespace testsupport
