/*
 * Times a callback on a monotonic clock, drains the thread's message queue without waiting, and
 * sends a key press with Ctrl held.
 */
#include "bench/windows/measuring.h"

#include <chrono>

namespace measuring {

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

void ControlKey(HWND window, UINT key) {
  BYTE state[256];
  GetKeyboardState(state);
  const BYTE saved = state[VK_CONTROL];
  state[VK_CONTROL] = 0x80;
  SetKeyboardState(state);
  // SendMessageW returns only once the window has handled the key, so the handler sees Ctrl down
  // before the state is put back.
  SendMessageW(window, WM_KEYDOWN, key, 1);
  state[VK_CONTROL] = saved;
  SetKeyboardState(state);
}

}  // namespace measuring
