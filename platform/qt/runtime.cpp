#include "platform/qt/runtime.h"

#include <QMetaObject>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "platform/qt/form_peer.h"

namespace platform::backend {

Runtime& TheRuntime() {
  static Runtime runtime;
  return runtime;
}

bool InsideHandler() {
  return TheRuntime().handlerDepth > 0;
}

bool MayRaise(const FormPeer& form) {
  return !form.unloaded;
}

void ReportEscapedException(const char* what) {
  std::fprintf(stderr, "zuruvar: an event handler failed: %s\n", what ? what : "unknown error");
}

namespace {

void PostDestroyRetired() {
  Runtime& runtime = TheRuntime();
  if (runtime.reapPosted || runtime.unloaded.empty() || !runtime.app) return;
  runtime.reapPosted = true;
  QMetaObject::invokeMethod(
      runtime.app.get(),
      [] {
        TheRuntime().reapPosted = false;
        DestroyRetiredForms();
      },
      Qt::QueuedConnection);
}

}  // namespace

HandlerScope::HandlerScope() {
  ++TheRuntime().handlerDepth;
}

HandlerScope::~HandlerScope() {
  if (--TheRuntime().handlerDepth == 0) PostDestroyRetired();
}

ModalScope::ModalScope() : savedDepth_(TheRuntime().handlerDepth) {
  Runtime& runtime = TheRuntime();
  runtime.handlerDepth = 0;
  ++runtime.suspended;
}

ModalScope::~ModalScope() {
  Runtime& runtime = TheRuntime();
  runtime.handlerDepth = savedDepth_;
  --runtime.suspended;
}

void FlushInputAndPaints() {
  Runtime& runtime = TheRuntime();
  if (runtime.flushing) return;
  runtime.flushing = true;
  // Input first: what it changes must be painted too.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // An UpdateRequest makes a window paint and flush its dirty region now; a
  // window with nothing dirty does nothing.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window, &request);
  }
  runtime.flushing = false;
  PostDestroyRetired();
}

void AddLiveForm(Form& form) {
  TheRuntime().live.push_back(&form);
}

void RetireForm(Form& form) {
  Runtime& runtime = TheRuntime();
  const auto live = std::find(runtime.live.begin(), runtime.live.end(), &form);
  if (live == runtime.live.end()) return;
  runtime.live.erase(live);

  const auto owned = std::find_if(runtime.owned.begin(), runtime.owned.end(),
                                  [&](const auto& held) { return held.get() == &form; });
  if (owned != runtime.owned.end()) {
    runtime.unloaded.push_back(std::move(*owned));
    runtime.owned.erase(owned);
  }
  if (!InsideHandler()) PostDestroyRetired();
  if (runtime.live.empty() && runtime.running) QCoreApplication::exit(0);
}

void DestroyRetiredForms() {
  Runtime& runtime = TheRuntime();
  // A tick's flush counts as running: the timer waiting on it may belong to a
  // form that the flushed input unloaded.
  if (runtime.handlerDepth > 0 || runtime.suspended > 0 || runtime.flushing)
    return;  // retried when they end
  // Destroying a form can retire others (through their handlers never: the
  // form is unloaded), so take the list first.
  std::vector<std::unique_ptr<Form>> doomed;
  doomed.swap(runtime.unloaded);
  doomed.clear();
}

void ForgetForm(Form& form) {
  Runtime& runtime = TheRuntime();
  std::erase(runtime.live, &form);
  for (auto* list : {&runtime.owned, &runtime.unloaded}) {
    for (auto& held : *list)
      if (held.get() == &form) static_cast<void>(held.release());
    std::erase(*list, nullptr);
  }
  if (runtime.live.empty() && runtime.running) QCoreApplication::exit(0);
}

}  // namespace platform::backend
