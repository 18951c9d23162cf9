// Timer on Qt: a QTimer says when a tick is due, and a single-shot QTimer
// retries a tick that had to wait. When the tick may run is decided by
// platform/core/timer_gate.h.
#include <QTimer>

#include "platform/core/timer_gate.h"
#include "platform/qt/form_peer.h"

namespace platform::backend {

namespace {

class TimerPeer : public Peer, public TimerGate {
 public:
  TimerPeer(Timer& owner, Container& parent)
      : Peer(&FormOf(parent), nullptr), TimerGate(owner, FormOf(parent)) {
    clock_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&clock_, &QTimer::timeout, [this] { due(); });
    retry_.setSingleShot(true);
    QObject::connect(&retry_, &QTimer::timeout, [this] { due(); });
  }

  void update() override {
    if (!shouldRun()) {
      clock_.stop();
      retry_.stop();
      return;
    }
    // A new interval or a fresh start counts from now.
    if (!clock_.isActive() || clock_.interval() != interval) clock_.start(interval);
  }

 private:
  void retrySoon() override { retry_.start(0); }

  QTimer clock_;
  QTimer retry_;  // a tick that had to wait for a running handler
};

}  // namespace

PeerPtr MakeTimerPeer(Timer& owner, Container& parent) {
  return MakePeer<TimerPeer>(owner, parent);
}

}  // namespace platform::backend
