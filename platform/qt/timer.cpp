#include "platform/timer.h"

#include <algorithm>

#include "platform/core/peer_access.h"
#include "platform/qt/form_peer.h"
#include "platform/qt/runtime.h"
#include "platform/qt/timer_peer.h"

namespace platform::backend {

PeerPtr MakeTimerPeer(Timer& owner, Container& parent) {
  return MakePeer<TimerPeer>(owner, parent);
}

TimerPeer::TimerPeer(Timer& owner, Container& parent)
    : Peer(&FormOf(parent), nullptr), TimerGate(owner, FormOf(parent)) {
  clock_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&clock_, &QTimer::timeout, [this] { due(); });
  retry_.setSingleShot(true);
  QObject::connect(&retry_, &QTimer::timeout, [this] { due(); });
}

TimerPeer::~TimerPeer() = default;

void TimerPeer::update() {
  if (!shouldRun()) {
    clock_.stop();
    retry_.stop();
    return;
  }
  // A new interval or a fresh start counts from now.
  if (!clock_.isActive() || clock_.interval() != interval) clock_.start(interval);
}

void TimerPeer::retrySoon() {
  retry_.start(0);
}

}  // namespace platform::backend
