// When a Timer's tick may run, the same for every backend. A tick waits until
// no handler is running and no other tick is flushing (then it asks to be
// retried), delivers the input and paints already waiting (runtime_core.h),
// then runs the handler, never re-entering itself. The gate does not keep
// time: a tick that comes late is not made up for.
//
// A gate belongs to its form's list of timers while it lives, and runs only
// while the form is loaded.
//
// Not here: the native clock that says a tick is due and how the retry is
// made; a backend's TimerPeer supplies those.
#pragma once

#include "platform/control.h"
#include "platform/timer.h"

namespace platform::backend {

class FormPeerCore;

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
  TimerGate(Timer& owner, FormPeerCore& form);
  virtual ~TimerGate();

  bool shouldRun() const { return enabled && interval > 0 && formShowing(); }
  // The native clock, or the retry, says a tick is due.
  void due();

 private:
  bool formShowing() const;  // loaded and not unloaded
  virtual void retrySoon() = 0;

  Timer& owner_;
  FormPeerCore& form_;
  bool ticking_ = false;
};

// The gate of a Timer's peer.
TimerGate& GateOf(const Timer& timer);

// The backend's: a timer's peer, of the form of `parent`.
PeerPtr MakeTimerPeer(Timer& owner, Container& parent);

}  // namespace platform::backend
