// The program's one set of shared state on the Win32 side: the application's
// description, the forms that are alive, the message-only window that runs
// deferred work and timers, and the bookkeeping that decides when an event
// handler may run.
//
// Handlers run through Raise(): never for a form that is unloaded, one at a
// time, and an exception that escapes a handler ends that handler only (an
// exception must not unwind through a window procedure). Forms unloaded while
// a handler runs are hidden and forgotten at once but destroyed only once no
// handler is on the stack, so a handler may unload its own form. The
// destruction is a message to the message-only window: thread messages would
// be lost in modal loops.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "platform/application.h"

namespace platform::backend {

class FormPeer;

struct Runtime {
  bool started = false;  // the Application exists
  HINSTANCE instance = nullptr;
  HWND messages = nullptr;  // the message-only window
  AppInfo info;
  std::vector<Form*> live;                      // loaded or waiting to be shown, oldest first
  std::vector<std::unique_ptr<Form>> owned;     // handed over by Adopt()
  std::vector<std::unique_ptr<Form>> unloaded;  // waiting to be destroyed
  int handlerDepth = 0;                         // handlers on the stack now
  int suspended = 0;                            // handlers waiting in a modal loop
  bool flushing = false;
  bool running = false;  // Run() is in its loop
  bool reapPosted = false;
};

Runtime& TheRuntime();

// Posted to the message-only window: destroy the retired forms.
inline constexpr UINT kDestroyRetired = WM_APP + 1;

// True inside a handler (not counting handlers waiting in a modal loop).
bool InsideHandler();
bool MayRaise(const FormPeer& form);
// One line on standard error, or to the debugger where there is no console.
void ReportEscapedException(const char* what);

class HandlerScope {
 public:
  HandlerScope();
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
  ~HandlerScope();
};

template <class F>
void Raise(FormPeer& form, F&& handler) {
  if (!MayRaise(form)) return;
  HandlerScope scope;
  try {
    handler();
  } catch (const std::exception& error) {
    ReportEscapedException(error.what());
  } catch (...) {
    ReportEscapedException(nullptr);
  }
}

// For a modal loop run from inside a handler: while it lives, the waiting
// handler does not count as running, so other windows' events and timers go
// on, but no form is destroyed under it.
class ModalScope {
 public:
  ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
  ~ModalScope();

 private:
  int savedDepth_;
};

// Paints every window's pending updates. Input and posted messages are
// delivered before WM_TIMER by the message queue itself.
void FlushInputAndPaints();

// Form bookkeeping, called by the forms themselves.
void AddLiveForm(Form& form);
// Forgets the form as alive; if the platform owns it, it is destroyed once no
// handler is on the stack. The loop ends when no form is left.
void RetireForm(Form& form);
void DestroyRetiredForms();
// For a form being destroyed: forgets it everywhere without destroying it.
void ForgetForm(Form& form);

}  // namespace platform::backend
