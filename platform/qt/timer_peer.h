// The Qt side of a Timer: a QTimer says when a tick is due, and a single-shot
// QTimer retries a tick that had to wait. When the tick may run is decided by
// platform/core/timer_gate.h.
#pragma once

#include <QTimer>

#include "platform/core/timer_gate.h"
#include "platform/qt/peer.h"

namespace platform::backend {

class TimerPeer : public Peer, public TimerGate {
 public:
  TimerPeer(Timer& owner, Container& parent);
  ~TimerPeer() override;

  void update() override;

 private:
  void retrySoon() override;

  QTimer clock_;
  QTimer retry_;  // a tick that had to wait for a running handler
};

}  // namespace platform::backend
