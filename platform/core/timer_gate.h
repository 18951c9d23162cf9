// When a Timer's tick may run, the same for every backend. A tick waits until
// no handler is running and no other tick is flushing (then it asks to be
// retried), delivers the input and paints already waiting (runtime_core.h),
// then runs the handler, never re-entering itself. The gate does not keep
// time: a tick that comes late is not made up for.
//
// Not here: the native clock that says a tick is due, how the retry is made,
// and what the form's state is; a backend's TimerPeer supplies those.
#pragma once

#include "platform/timer.h"

namespace platform::backend {

class TimerGate {
 public:
  TimerGate(const TimerGate&) = delete;
  TimerGate& operator=(const TimerGate&) = delete;

  bool enabled = true;
  int interval = 0;

  // Starts or stops the native clock to match Enabled, Interval and the
  // form's state.
  virtual void update() = 0;

 protected:
  explicit TimerGate(Timer& owner) : owner_(owner) {}
  virtual ~TimerGate() = default;

  bool shouldRun() const { return enabled && interval > 0 && formShowing(); }
  // The native clock, or the retry, says a tick is due.
  void due();

 private:
  virtual bool formShowing() const = 0;  // loaded and not unloaded
  virtual void retrySoon() = 0;
  virtual void raiseTick(Timer& owner) = 0;  // onTimer, through Raise()

  Timer& owner_;
  bool ticking_ = false;
};

// The backend's: the gate of a Timer's peer.
TimerGate& GateOf(const Timer& timer);

}  // namespace platform::backend
