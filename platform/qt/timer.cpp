#include "platform/timer.h"

#include <algorithm>

#include "platform/core/peer_access.h"
#include "platform/qt/form_peer.h"
#include "platform/qt/runtime.h"
#include "platform/qt/timer_peer.h"

namespace platform {

Timer::Timer(Container& parent)
    : peer_(backend::MakePeer<backend::TimerPeer>(*this, backend::FormOf(parent))) {}

Timer::~Timer() = default;

}  // namespace platform

namespace platform::backend {

TimerGate& GateOf(const Timer& timer) {
  return static_cast<TimerPeer&>(backend::PeerAccess::of(timer));
}

TimerPeer::TimerPeer(Timer& owner, FormPeer& form) : Peer(&form, nullptr), TimerGate(owner, form) {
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

void TimerPeer::raiseTick(Timer& owner) {
  Raise(form(), [&owner] { owner.onTimer(); });
}

}  // namespace platform::backend
