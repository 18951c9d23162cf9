// A virtual X server (Xvfb) of its own for the benchmarks, with a black root
// window and no window manager, so that nothing but the measured program draws
// on the screen. DISPLAY points at it while the object lives.
#pragma once

#include <sys/types.h>

#include <string>

namespace startupbench {

class XServer {
 public:
  XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();

  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace startupbench
