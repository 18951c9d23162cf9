// Raises onTimer every Interval milliseconds while Enabled. A timer enabled
// before its window loads starts with the window's Load.
//
// A tick never runs inside another handler and never re-enters itself. Before
// its handler runs, input that was already waiting is delivered and pending
// paints are flushed, so what an edit showed is on screen before a long
// handler starts.
#pragma once

#include <functional>
#include <memory>

#include "platform/control.h"

namespace platform {

class Timer {
 public:
  explicit Timer(Container& parent);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();

  bool Enabled() const;
  void setEnabled(bool enabled);
  int Interval() const;  // milliseconds
  void setInterval(int milliseconds);

  std::function<void()> onTimer = [] {};

 private:
  friend class backend::PeerAccess;
  backend::PeerPtr peer_;
};

}  // namespace platform
