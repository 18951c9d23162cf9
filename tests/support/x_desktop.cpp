#include "x_desktop.h"

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace driver {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Reads the display number Xvfb writes, then a newline, once it takes
// clients; empty if it ends first.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  char c = 0;
  while (read(fd, &c, 1) == 1 && c != '\n') number += c;
  return number;
}

// A window manager is in charge once it frames a new window: it reparents
// it into a frame of its own. Its _NET_SUPPORTING_WM_CHECK window and its
// hold on the root come earlier, while openbox is still starting up, and a
// window mapped just then is never framed; so the probe is mapped afresh
// until it is.
bool WindowManagerFrames(const std::string& display, Clock::duration timeout) {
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
  auto mapped = Clock::now();
  for (const auto deadline = mapped + timeout; !framed && Clock::now() < deadline;) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, probe), nullptr);
    framed = tree != nullptr && tree->parent != screen->root;
    std::free(tree);
    if (framed) break;
    if (Clock::now() - mapped > 500ms) {
      xcb_unmap_window(connection, probe);
      xcb_map_window(connection, probe);
      xcb_flush(connection);
      mapped = Clock::now();
    }
    std::this_thread::sleep_for(20ms);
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

}  // namespace

XDesktop::XDesktop(const XDesktopOptions& options) {
  if (const char* display = std::getenv("DISPLAY")) savedDisplay_ = display;
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> command{"Xvfb",      "-displayfd", std::to_string(pipeEnds[1]),
                                   "-screen",   "0",          options.screen,
                                   "-nolisten", "tcp",        "-noreset"};
  if (options.blackRoot) command.emplace_back("-br");
  if (!options.dpi.empty()) command.insert(command.end(), {"-dpi", options.dpi});
  ChildOptions keepPipe;
  keepPipe.keepFd = pipeEnds[1];
  server_ = std::make_unique<ChildProcess>(command, keepPipe);
  close(pipeEnds[1]);
  const std::string number = ReadDisplayNumber(pipeEnds[0]);
  close(pipeEnds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
  if (!options.dpi.empty() && !SetXftDpi(display_, options.dpi))
    throw std::runtime_error("Xft.dpi was not set on " + display_);

  if (options.windowManager) StartWindowManager();
}

// openbox is started again should it end before it is in charge (seen on a
// busy two-core machine).
void XDesktop::StartWindowManager() {
  const auto deadline = Clock::now() + 60s;
  do {
    if (!manager_ || !manager_->Running())
      manager_ =
          std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"});
    if (WindowManagerFrames(display_, 2s)) return;
  } while (Clock::now() < deadline);
  throw std::runtime_error("openbox did not start managing windows on " + display_);
}

XDesktop::~XDesktop() {
  manager_.reset();
  server_.reset();
  if (savedDisplay_)
    setenv("DISPLAY", savedDisplay_->c_str(), 1);
  else
    unsetenv("DISPLAY");
}

void XDesktop::EndServer() {
  if (server_) server_->Stop();
}

}  // namespace driver
