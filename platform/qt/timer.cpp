#include "platform/timer.h"

#include <algorithm>

#include "platform/qt/form_peer.h"
#include "platform/qt/runtime.h"
#include "platform/qt/timer_peer.h"

namespace platform {

using backend::TimerPeer;

namespace {
TimerPeer& PeerOf(const Timer& timer) {
  return static_cast<TimerPeer&>(timer.peer());
}
}  // namespace

Timer::Timer(Container& parent)
    : peer_(std::make_unique<TimerPeer>(*this, backend::FormOf(parent))) {}

Timer::~Timer() = default;

bool Timer::Enabled() const {
  return PeerOf(*this).enabled;
}
void Timer::setEnabled(bool enabled) {
  PeerOf(*this).enabled = enabled;
  PeerOf(*this).update();
}

int Timer::Interval() const {
  return PeerOf(*this).interval;
}
void Timer::setInterval(int milliseconds) {
  if (milliseconds < 0) throw Error("a negative Interval");
  TimerPeer& peer = PeerOf(*this);
  const bool changed = peer.interval != milliseconds;
  peer.interval = milliseconds;
  if (changed) peer.update();
}

}  // namespace platform

namespace platform::backend {

TimerPeer::TimerPeer(Timer& owner, FormPeer& form) : Peer(nullptr, &form), owner_(owner) {
  form.timers.push_back(this);
  clock_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&clock_, &QTimer::timeout, [this] { due(); });
  retry_.setSingleShot(true);
  QObject::connect(&retry_, &QTimer::timeout, [this] { due(); });
}

TimerPeer::~TimerPeer() {
  std::erase(form().timers, this);
}

bool TimerPeer::shouldRun() const {
  return enabled && interval > 0 && form().loaded && !form().unloaded;
}

void TimerPeer::update() {
  if (!shouldRun()) {
    clock_.stop();
    retry_.stop();
    return;
  }
  // A new interval or a fresh start counts from now.
  if (!clock_.isActive() || clock_.interval() != interval) clock_.start(interval);
}

void TimerPeer::due() {
  if (ticking_ || !shouldRun()) return;
  if (InsideHandler() || TheRuntime().flushing) {
    // Another handler, or another tick's flush, is running: tick right after.
    retry_.start(0);
    return;
  }
  ticking_ = true;
  FlushInputAndPaints();
  // The flushed input may have switched this timer off or unloaded its form.
  if (shouldRun()) Raise(form(), [this] { owner_.onTimer(); });
  ticking_ = false;
}

}  // namespace platform::backend
