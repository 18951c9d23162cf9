#include "platform/core/timer_gate.h"

#include <algorithm>

#include "platform/core/form_peer_core.h"
#include "platform/core/peer_access.h"
#include "platform/core/peer_core.h"
#include "platform/core/runtime_core.h"

namespace platform::backend {

TimerGate& GateOf(const Timer& timer) {
  return KindOf<TimerGate>(PeerAccess::Of(timer));
}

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
  if (shouldRun()) Raise(form_, [this] { owner_.onTimer(); });
  ticking_ = false;
}

}  // namespace platform::backend
