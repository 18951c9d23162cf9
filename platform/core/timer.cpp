// Timer's members, the same for every backend: its state is its gate's
// (timer_gate.h), which starts and stops the backend's clock.
#include "platform/timer.h"

#include "platform/core/timer_gate.h"

namespace platform {

using backend::GateOf;

Timer::Timer(Container& parent) : peer_(backend::MakeTimerPeer(*this, parent)) {}

Timer::~Timer() = default;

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
