// The Win32 driver's runs of the event loop: the thread's messages pumped
// until a condition holds, and actions posted to a window of the tests' own
// or run by thread timers, which any message loop, a modal box's included,
// hands over.
#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "driver.h"
#include "platform/win32/runtime.h"

namespace driver {

namespace {

void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

constexpr UINT kRunSoon = WM_APP + 40;

LRESULT CALLBACK SoonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunSoon) return DefWindowProcW(window, message, wParam, lParam);
  std::unique_ptr<std::function<void()>> action(reinterpret_cast<std::function<void()>*>(lParam));
  (*action)();
  return 0;
}

HWND SoonWindow() {
  static const HWND window = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpfnWndProc = SoonProc;
    windowClass.lpszClassName = L"ZuruvarTestsSoon";
    RegisterClassExW(&windowClass);
    return CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           windowClass.hInstance, nullptr);
  }();
  return window;
}

// The actions waiting for their timer, by the timer's id.
std::map<UINT_PTR, std::function<void()>>& Later() {
  static std::map<UINT_PTR, std::function<void()>> actions;
  return actions;
}

void CALLBACK RunLater(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  const auto found = Later().find(id);
  if (found == Later().end()) return;
  const std::function<void()> action = std::move(found->second);
  Later().erase(found);
  action();
}

}  // namespace

void RunAfter(int milliseconds, std::function<void()> action) {
  const UINT_PTR id =
      SetTimer(nullptr, 0, static_cast<UINT>(std::max(milliseconds, USER_TIMER_MINIMUM)), RunLater);
  if (id) Later()[id] = std::move(action);
}

void RunSoon(std::function<void()> action) {
  auto* held = new std::function<void()>(std::move(action));
  if (!PostMessageW(SoonWindow(), kRunSoon, 0, reinterpret_cast<LPARAM>(held))) delete held;
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(timeoutMs, 0));
  while (true) {
    PumpMessages();
    if (done()) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    // Wakes for any message, and now and then for conditions that no
    // message announces.
    MsgWaitForMultipleObjectsEx(0, nullptr,
                                static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 10)),
                                QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

void RunEventsFor(int milliseconds) {
  WaitUntil([] { return false; }, milliseconds);
}

bool WaitForUnloadedForms(int timeoutMs) {
  return WaitUntil([] { return platform::backend::TheRuntimeCore().unloaded.empty(); }, timeoutMs);
}

}  // namespace driver
