// The program's one set of shared state on the Qt side: the QApplication, the
// application's description, the forms that are alive, and the bookkeeping
// that decides when an event handler may run.
//
// Handlers run through Raise(): never for a form that is unloaded, one at a
// time, and an exception that escapes a handler ends that handler only (an
// exception must not unwind through Qt's event loop). Forms unloaded while a
// handler runs are hidden and forgotten at once but destroyed only once no
// handler is on the stack, so a handler may unload its own form.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QTranslator>
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"

namespace platform::backend {

class FormPeer;

struct Runtime {
  // What Qt gets as its command line: the program's name, and the platform
  // chosen for it; QApplication keeps pointers into it while it lives.
  std::vector<std::string> qtWords;
  std::vector<char*> qtArgv;
  int qtArgc = 0;
  std::unique_ptr<QApplication> app;
  std::unique_ptr<QTranslator> toolkitTexts;
  std::unique_ptr<QAbstractNativeEventFilter> destroyWatch;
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

// True inside a handler (not counting handlers waiting in a modal loop).
bool InsideHandler();
bool MayRaise(const FormPeer& form);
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

// Delivers the input and posted events that are already waiting and paints
// every window's pending updates. Timers call it before their handler.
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
