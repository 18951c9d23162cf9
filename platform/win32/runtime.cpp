#include "platform/win32/runtime.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/win32/form_peer.h"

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
  const std::string line =
      std::string("zuruvar: an event handler failed: ") + (what ? what : "unknown error") + "\n";
  // A GUI program started from a console has none of its own.
  if (GetConsoleWindow() || GetFileType(GetStdHandle(STD_ERROR_HANDLE)) != FILE_TYPE_UNKNOWN) {
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
  } else {
    OutputDebugStringA(line.c_str());
  }
}

namespace {

void EndLoop() {
  if (TheRuntime().running) PostQuitMessage(0);
}

void PostDestroyRetired() {
  Runtime& runtime = TheRuntime();
  if (runtime.reapPosted || runtime.unloaded.empty() || !runtime.messages) return;
  runtime.reapPosted = PostMessageW(runtime.messages, kDestroyRetired, 0, 0) != 0;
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
  for (Form* form : std::vector<Form*>(runtime.live)) {
    const HWND window = reinterpret_cast<HWND>(form->hWnd());
    if (IsWindowVisible(window))
      RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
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
  if (runtime.live.empty()) EndLoop();
}

void DestroyRetiredForms() {
  Runtime& runtime = TheRuntime();
  runtime.reapPosted = false;
  // A tick's flush counts as running: the timer waiting on it may belong to a
  // form that the flushed input unloaded.
  if (runtime.handlerDepth > 0 || runtime.suspended > 0 || runtime.flushing)
    return;  // retried when they end
  // Destroying a form can retire others, so take the list first.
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
  if (runtime.live.empty()) EndLoop();
}

}  // namespace platform::backend
