/*
 * Tracks each form from loading to destruction and decides when a retired one may be destroyed. A
 * form joins `live` and leaves it when retired, moving from `owned` to `unloaded` if the platform
 * holds it; a posted DestroyRetiredForms() empties `unloaded` later. The handler depth, the count
 * of suspended handlers and the flushing flag each hold that step back. All of it is one
 * RuntimeCore without a lock, so calls must come from one thread.
 */
#include "platform/core/runtime_core.h"

#include <algorithm>

#include "platform/core/form_peer_core.h"
#include "platform/form.h"

namespace platform::backend {

RuntimeCore& TheRuntimeCore() {
  static RuntimeCore runtime;
  return runtime;
}

namespace {

// At most one destruction waits in the loop, and none while nothing is retired.
void AskForDestruction() {
  RuntimeCore& runtime = TheRuntimeCore();
  if (runtime.reapPosted || runtime.unloaded.empty()) return;
  // Stays false when there is no loop to ask yet, so a later call tries again.
  runtime.reapPosted = PostDestroyRetired();
}

void EndLoopIfNoFormIsLeft() {
  const RuntimeCore& runtime = TheRuntimeCore();
  if (runtime.live.empty() && runtime.running) EndLoop();
}

}  // namespace

bool MayRaise(const FormPeerCore& form) {
  return !form.unloaded;
}

bool InsideHandler() {
  return TheRuntimeCore().handlerDepth > 0;
}

void ReportEscapedException(const char* what) {
  WriteFailureLine(std::string("zuruvar: an event handler failed: ") +
                   (what ? what : "unknown error") + "\n");
}

HandlerScope::HandlerScope() {
  ++TheRuntimeCore().handlerDepth;
}

HandlerScope::~HandlerScope() {
  // With two handlers nested, the count goes from 2 to 1 and nothing is asked, then from 1 to 0
  // and destruction is.
  if (--TheRuntimeCore().handlerDepth == 0) AskForDestruction();
}

ModalScope::ModalScope() : savedDepth_(TheRuntimeCore().handlerDepth) {
  RuntimeCore& runtime = TheRuntimeCore();
  // If a handler at depth 1 opens the loop, 1 is saved and a handler raised inside goes 0, 1, 0.
  // Its end may ask for destruction, which `suspended` then holds back.
  runtime.handlerDepth = 0;
  ++runtime.suspended;
}

ModalScope::~ModalScope() {
  RuntimeCore& runtime = TheRuntimeCore();
  runtime.handlerDepth = savedDepth_;
  --runtime.suspended;
}

void FlushInputAndPaints() {
  RuntimeCore& runtime = TheRuntimeCore();
  if (runtime.flushing) return;
  runtime.flushing = true;
  DeliverWaitingAndPaint();
  runtime.flushing = false;
  // Must follow the clearing of the flag, since DestroyRetiredForms() gives up while it is set.
  AskForDestruction();
}

void AddLiveForm(Form& form) {
  TheRuntimeCore().live.push_back(&form);
}

void RetireForm(Form& form) {
  RuntimeCore& runtime = TheRuntimeCore();
  const auto live = std::find(runtime.live.begin(), runtime.live.end(), &form);
  // A form already retired stops here, so retiring twice does no harm.
  if (live == runtime.live.end()) return;
  runtime.live.erase(live);

  const auto owned = std::find_if(runtime.owned.begin(), runtime.owned.end(),
                                  [&](const auto& held) { return held.get() == &form; });
  if (owned != runtime.owned.end()) {
    runtime.unloaded.push_back(std::move(*owned));
    runtime.owned.erase(owned);
  }
  if (!InsideHandler()) AskForDestruction();
  EndLoopIfNoFormIsLeft();
}

void DestroyRetiredForms() {
  RuntimeCore& runtime = TheRuntimeCore();
  // A tick's flush counts as running: the timer waiting on it may belong to a
  // form that the flushed input unloaded.
  if (runtime.handlerDepth > 0 || runtime.suspended > 0 || runtime.flushing)
    return;  // retried when they end
  // Destroying a form can retire others (through their handlers never: the
  // form is unloaded), so take the list first.
  std::vector<std::unique_ptr<Form>> doomed;
  // ForgetForm() edits `unloaded`, so the forms are destroyed from a list it doesn't touch.
  doomed.swap(runtime.unloaded);
  doomed.clear();
}

void ForgetForm(Form& form) {
  RuntimeCore& runtime = TheRuntimeCore();
  std::erase(runtime.live, &form);
  for (auto* list : {&runtime.owned, &runtime.unloaded}) {
    // The form is already being destroyed, so its pointer is released; erasing it while still held
    // would delete the form twice.
    for (auto& held : *list)
      if (held.get() == &form) static_cast<void>(held.release());
    std::erase(*list, nullptr);
  }
  EndLoopIfNoFormIsLeft();
}

}  // namespace platform::backend

namespace platform::backend {

void DestroyEveryForm() {
  RuntimeCore& runtime = TheRuntimeCore();
  // Walks a copy, because RetireForm() erases from `live`.
  for (Form* form : std::vector<Form*>(runtime.live)) form->Unload();
  std::vector<std::unique_ptr<Form>> remaining;
  remaining.swap(runtime.unloaded);
  for (auto& form : runtime.owned) remaining.push_back(std::move(form));
  runtime.owned.clear();
  remaining.clear();
  runtime.live.clear();
}

}  // namespace platform::backend
