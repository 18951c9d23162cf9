#include "platform/core/timer_gate.h"

#include <algorithm>

#include "platform/core/form_peer_core.h"
#include "platform/core/runtime_core.h"

namespace platform {

using backend::GateOf;

bool Timer::Enabled() const {
  return GateOf(*this).enabled;
}
void Timer::setEnabled(bool enabled) {
  GateOf(*this).enabled = enabled;
  GateOf(*this).update();
}

int Timer::Interval() const {
  return GateOf(*this).interval;
}
void Timer::setInterval(int milliseconds) {
  if (milliseconds < 0) throw Error("a negative Interval");
  backend::TimerGate& gate = GateOf(*this);
  const bool changed = gate.interval != milliseconds;
  gate.interval = milliseconds;
  if (changed) gate.update();
}

}  // namespace platform

namespace platform::backend {

TimerGate::TimerGate(Timer& owner, FormPeerCore& form) : owner_(owner), form_(form) {
  form_.timers.push_back(this);
}

TimerGate::~TimerGate() {
  std::erase(form_.timers, this);
}

bool TimerGate::formShowing() const {
  return form_.loaded && !form_.unloaded;
}

void TimerGate::due() {
  if (ticking_ || !shouldRun()) return;
  if (InsideHandler() || TheRuntimeCore().flushing) {
    // Another handler, or another tick's flush, is running: tick right after.
    retrySoon();
    return;
  }
  ticking_ = true;
  FlushInputAndPaints();
  // The flushed input may have switched this timer off or unloaded its form.
  if (shouldRun()) raiseTick(owner_);
  ticking_ = false;
}

}  // namespace platform::backend
