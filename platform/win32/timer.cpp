#include "platform/timer.h"

#include <algorithm>
#include <vector>

#include "platform/win32/form_peer.h"
#include "platform/win32/runtime.h"
#include "platform/win32/timer_peer.h"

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

namespace {

// The timers alive: a WM_TIMER already queued for a timer just destroyed
// finds nothing here.
std::vector<TimerPeer*>& LiveTimers() {
  static std::vector<TimerPeer*> timers;
  return timers;
}

}  // namespace

TimerPeer::TimerPeer(Timer& owner, FormPeer& form) : Peer(&form, nullptr), owner_(owner) {
  form.timers.push_back(this);
  LiveTimers().push_back(this);
}

TimerPeer::~TimerPeer() {
  const HWND window = TheRuntime().messages;
  if (window) {
    KillTimer(window, clockId());
    KillTimer(window, retryId());
  }
  std::erase(LiveTimers(), this);
  std::erase(form().timers, this);
}

// Two ids a timer: its address, and the next byte of it for the retry.
UINT_PTR TimerPeer::clockId() const {
  return reinterpret_cast<UINT_PTR>(this);
}
UINT_PTR TimerPeer::retryId() const {
  return reinterpret_cast<UINT_PTR>(this) + 1;
}

bool TimerPeer::shouldRun() const {
  return enabled && interval > 0 && form().loaded && !form().unloaded;
}

void TimerPeer::update() {
  const HWND window = TheRuntime().messages;
  if (!window) return;
  if (!shouldRun()) {
    KillTimer(window, clockId());
    KillTimer(window, retryId());
    running_ = 0;
    return;
  }
  // A new interval or a fresh start counts from now.
  if (running_ != interval) {
    SetTimer(window, clockId(), static_cast<UINT>(interval), nullptr);
    running_ = interval;
  }
}

void TimerPeer::due() {
  if (ticking_ || !shouldRun()) return;
  if (InsideHandler() || TheRuntime().flushing) {
    // Another handler, or another tick's flush, is running: tick right after.
    SetTimer(TheRuntime().messages, retryId(), USER_TIMER_MINIMUM, nullptr);
    return;
  }
  ticking_ = true;
  FlushInputAndPaints();
  if (shouldRun()) Raise(form(), [this] { owner_.onTimer(); });
  ticking_ = false;
}

void TimerFired(UINT_PTR id) {
  for (TimerPeer* timer : LiveTimers()) {
    if (id == timer->retryId()) KillTimer(TheRuntime().messages, id);
    if (id == timer->clockId() || id == timer->retryId()) {
      timer->due();
      return;
    }
  }
  KillTimer(TheRuntime().messages, id);  // its timer is gone
}

}  // namespace platform::backend
