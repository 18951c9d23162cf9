// The Wine bench's own look at the window tree, apart from the probe's
// connection: which window the window manager frames for a started program.
// No X header leaks out of here.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "bench/x11/x_probe.h"

namespace xbench {

class WindowFinder {
 public:
  // Opens DISPLAY; throws std::runtime_error without it.
  WindowFinder();
  WindowFinder(const WindowFinder&) = delete;
  WindowFinder& operator=(const WindowFinder&) = delete;
  ~WindowFinder();

  // The first shown, managed window whose class is `instance` and whose
  // title starts with `title`; waits up to `limit` for it, then throws.
  std::uintptr_t Await(const std::string& instance, const std::string& title,
                       std::chrono::seconds limit);
  // The window's size, at (0, 0).
  Rect Size(std::uintptr_t window);

 private:
  struct Connection;
  Connection* x_;
};

}  // namespace xbench
