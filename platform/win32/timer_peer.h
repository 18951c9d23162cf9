// The Win32 side of a Timer: SetTimer on the message-only window, which
// Windows fires only when no posted message, input or paint is waiting. The
// tick itself waits until no handler is running (then it retries with a
// one-shot timer, not a posted message, so it keeps its low priority), then
// runs the handler, never re-entering. A tick that comes late is not made up
// for.
#pragma once

#include <windows.h>

#include "platform/timer.h"
#include "platform/win32/peer.h"

namespace platform::backend {

class TimerPeer : public Peer {
 public:
  TimerPeer(Timer& owner, FormPeer& form);
  ~TimerPeer() override;

  bool enabled = true;
  int interval = 0;

  // Starts or stops the system timer to match Enabled, Interval and the
  // form's state.
  void update();
  void place() override {}

 private:
  bool shouldRun() const;
  void due();
  UINT_PTR clockId() const;
  UINT_PTR retryId() const;

  friend void TimerFired(UINT_PTR id);

  Timer& owner_;
  int running_ = 0;  // the interval the system timer runs at; 0 when stopped
  bool ticking_ = false;
};

// WM_TIMER of the message-only window.
void TimerFired(UINT_PTR id);

}  // namespace platform::backend
