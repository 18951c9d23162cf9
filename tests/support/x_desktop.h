// The one way the tests get a display of their own, on Linux as under Wine
// (with_desktop.cpp): Xvfb on a free display (it picks one and tells it
// through -displayfd), and the openbox window manager on it when asked, ready
// once it frames windows. DISPLAY points at
// the server while the object lives. Both children die with the test process
// however it ends; the object stops them and waits for them when it goes.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "child_process.h"

namespace driver {

struct XDesktopOptions {
  bool windowManager = true;
  bool blackRoot = false;               // a frame drawn on a black root is easy to see
  std::string screen = "1280x1024x24";  // size and depth
  std::string dpi;  // the server's resolution and Xft.dpi; the server's default when empty
};

class XDesktop {
 public:
  // Throws std::runtime_error when the server or the window manager does not
  // come up.
  explicit XDesktop(const XDesktopOptions& options = {});
  XDesktop(const XDesktop&) = delete;
  XDesktop& operator=(const XDesktop&) = delete;
  ~XDesktop();

  const std::string& display() const { return display_; }  // ":N"
  // Ends the X server, as when it crashes or the session ends.
  void EndServer();

 private:
  void StartWindowManager();

  std::optional<std::string> savedDisplay_;
  std::string display_;
  std::unique_ptr<ChildProcess> server_;
  std::unique_ptr<ChildProcess> manager_;
};

}  // namespace driver
