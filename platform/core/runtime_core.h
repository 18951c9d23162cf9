// The half of the program's shared state that no toolkit shapes, the same for
// every backend: the application's description, the forms that are alive,
// owned or waiting to be destroyed, and the bookkeeping that decides when an
// event handler may run. App(), End(), Adopt(), Forms() and Run() of
// platform/application.h are written on top of it (application.cpp here).
//
// Handlers run through Raise(): never for a form that is unloaded, one at a
// time, and an exception that escapes a handler ends that handler only (it
// must not unwind through the toolkit's event loop), with one line on the
// program's error output. Forms unloaded while a handler runs are forgotten at
// once but destroyed only once no handler is on the stack, so a handler may
// unload its own form.
//
// Not here: how the toolkit starts and ends, what it needs kept, how the
// destruction is posted to the
// event loop, how the loop runs and ends, how the failure line is written, and
// how waiting input and paints are delivered. Each backend defines those hooks,
// declared at the end, in its runtime.cpp.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"

namespace platform::backend {

class FormPeerCore;

struct RuntimeCore {
  bool started = false;  // the Application exists
  AppInfo info;
  std::vector<Form*> live;                      // loaded or waiting to be shown, oldest first
  std::vector<std::unique_ptr<Form>> owned;     // handed over by Adopt()
  std::vector<std::unique_ptr<Form>> unloaded;  // waiting to be destroyed
  int handlerDepth = 0;                         // handlers on the stack now
  int suspended = 0;                            // handlers waiting in a modal loop
  bool flushing = false;                        // FlushInputAndPaints() is running
  bool running = false;                         // Run() is in its loop
  bool reapPosted = false;                      // a DestroyRetiredForms() is posted
};

// True inside a handler (not counting handlers waiting in a modal loop).
bool InsideHandler();
void ReportEscapedException(const char* what);

class HandlerScope {
 public:
  HandlerScope();
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
  ~HandlerScope();
};

bool MayRaise(const FormPeerCore& form);  // not once it is unloaded

template <class F>
void Raise(FormPeerCore& form, F&& handler) {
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

// Delivers what is already waiting and paints every window's pending updates
// (DeliverWaitingAndPaint()); timers call it before their handler. It does not
// re-enter itself.
void FlushInputAndPaints();

// Form bookkeeping, called by the forms themselves.
void AddLiveForm(Form& form);
// Forgets the form as alive; if the platform owns it, it is destroyed once no
// handler is on the stack. The loop ends when no form is left.
void RetireForm(Form& form);
void DestroyRetiredForms();
// For a form being destroyed: forgets it everywhere without destroying it.
void ForgetForm(Form& form);
// For the Application's end: unloads every form, which hears nothing on the
// way, and destroys those the platform owns.
void DestroyEveryForm();

// The program's one RuntimeCore.
RuntimeCore& TheRuntimeCore();

// The backend's hooks.
// The Application's start and end. First, where the toolkit finds no display
// to open, the process ends with one line on standard error and status 1
// (whatever else has started); then the toolkit is made ready for the
// program `info` describes, and it is taken down once every form is gone.
void EnsureDisplay(int& argc, char** argv);
void StartToolkit(const AppInfo& info);
void EndToolkit();
// Runs the toolkit's event loop until EndLoop(); returns the exit status.
int RunLoop();
// Asks the event loop to call DestroyRetiredForms() soon; false when there is
// no loop to ask yet.
bool PostDestroyRetired();
void EndLoop();  // Run() returns 0 soon
void WriteFailureLine(const std::string& line);
void DeliverWaitingAndPaint();

}  // namespace platform::backend
