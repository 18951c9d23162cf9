// A virtual X server of our own on a free display (Xvfb picks the number and
// tells us through -displayfd), optionally with the openbox window manager on
// it. DISPLAY names it while the object lives; both children also die with
// this process, however it ends.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

namespace testsupport {

class VirtualDisplay {
 public:
  // `screen` is Xvfb's WIDTHxHEIGHTxDEPTH.
  explicit VirtualDisplay(const std::string& screen = "1280x1024x24");
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay();

  bool Started() const { return !name_.empty(); }
  const std::string& Name() const { return name_; }  // ":N"

  // Starts openbox; true once it frames new windows, false if it does not
  // within `timeout`.
  bool StartWindowManager(std::chrono::milliseconds timeout);

 private:
  pid_t server_ = -1;
  pid_t manager_ = -1;
  std::string name_;
};

}  // namespace testsupport
