// The program's one set of shared state on the Win32 side: the module and the
// message-only window that runs deferred work and timers, on top of the
// toolkit-free state and handler bookkeeping of platform/core/runtime_core.h
// (Raise(), HandlerScope, ModalScope, the form lists). Here, only what Windows
// decides: the deferred destruction of unloaded forms is a message to the
// message-only window (thread messages would be lost in modal loops), the loop
// ends with WM_QUIT, and the failure line goes to the debugger where there is
// no console.
#pragma once

#include <windows.h>

#include "platform/core/runtime_core.h"

namespace platform::backend {

class FormPeer;

struct Runtime {
  HINSTANCE instance = nullptr;
  HWND messages = nullptr;  // the message-only window
  // The form being shown whose first picture is not on its window yet
  // (FormPeer::showWindow).
  FormPeer* firstPictureDue = nullptr;
};

Runtime& TheRuntime();

// Posted to the message-only window: destroy the retired forms.
inline constexpr UINT kDestroyRetired = WM_APP + 1;

// What kDestroyRetired does, and Run() once its loop is over: whatever was
// posted is done now.
void DestroyPostedRetiredForms();

}  // namespace platform::backend
