#include "platform/timer.h"

#include <algorithm>
#include <vector>

#include "platform/core/peer_access.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/runtime.h"
#include "platform/win32/timer_peer.h"

namespace platform::backend {

namespace {

// The timers alive: a WM_TIMER already queued for a timer just destroyed
// finds nothing here.
std::vector<TimerPeer*>& LiveTimers() {
  static std::vector<TimerPeer*> timers;
  return timers;
}

}  // namespace

PeerPtr MakeTimerPeer(Timer& owner, Container& parent) {
  return MakePeer<TimerPeer>(owner, parent);
}

TimerPeer::TimerPeer(Timer& owner, Container& parent)
    : Peer(&FormOf(parent), nullptr), TimerGate(owner, FormOf(parent)) {
  LiveTimers().push_back(this);
}

TimerPeer::~TimerPeer() {
  const HWND window = TheRuntime().messages;
  if (window) {
    KillTimer(window, clockId());
    KillTimer(window, retryId());
  }
  std::erase(LiveTimers(), this);
}

// Two ids a timer: its address, and the next byte of it for the retry.
UINT_PTR TimerPeer::clockId() const {
  return reinterpret_cast<UINT_PTR>(this);
}
UINT_PTR TimerPeer::retryId() const {
  return reinterpret_cast<UINT_PTR>(this) + 1;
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

void TimerPeer::retrySoon() {
  SetTimer(TheRuntime().messages, retryId(), USER_TIMER_MINIMUM, nullptr);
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
