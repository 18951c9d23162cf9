// The Win32 side of a Timer: SetTimer on the message-only window, which
// Windows fires only when no posted message, input or paint is waiting. A tick
// that had to wait is retried with a one-shot timer, not a posted message, so
// it keeps its low priority. When the tick may run is decided by
// platform/core/timer_gate.h.
#pragma once

#include <windows.h>

#include "platform/core/timer_gate.h"
#include "platform/win32/peer.h"

namespace platform::backend {

class TimerPeer : public Peer, public TimerGate {
 public:
  TimerPeer(Timer& owner, Container& parent);
  ~TimerPeer() override;

  void update() override;
  void place() override {}

 private:
  void retrySoon() override;
  UINT_PTR clockId() const;
  UINT_PTR retryId() const;

  friend void TimerFired(UINT_PTR id);

  int running_ = 0;  // the interval the system timer runs at; 0 when stopped
};

// WM_TIMER of the message-only window.
void TimerFired(UINT_PTR id);

}  // namespace platform::backend
