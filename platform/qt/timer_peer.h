// The Qt side of a Timer. A QTimer says when a tick is due; the tick itself
// waits until no handler is running, then delivers the input and paints that
// are already waiting (runtime.h), then runs the handler, never re-entering.
// It does not keep time itself: a tick that comes late is not made up for.
#pragma once

#include <QTimer>

#include "platform/qt/peer.h"
#include "platform/timer.h"

namespace platform::backend {

class TimerPeer : public Peer {
 public:
  TimerPeer(Timer& owner, FormPeer& form);
  ~TimerPeer() override;

  bool enabled = true;
  int interval = 0;

  // Starts or stops the QTimer to match Enabled, Interval and the form's state.
  void update();

 private:
  bool shouldRun() const;
  void due();

  Timer& owner_;
  QTimer clock_;
  QTimer retry_;  // a tick that had to wait for a running handler
  bool ticking_ = false;
};

}  // namespace platform::backend
