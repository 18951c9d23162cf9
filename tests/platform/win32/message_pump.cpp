/*
 * Takes the calling thread's messages off its queue and dispatches them, either once until the
 * queue is empty or repeatedly until a condition or a time limit ends the wait.
 */
#include "message_pump.h"

#include <windows.h>

namespace message_pump {

void DispatchWaiting() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Sleeps until input comes, but 10 ms at most, so that a condition no message announces is
    // still checked.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

void PumpFor(std::chrono::milliseconds duration) {
  const auto end = std::chrono::steady_clock::now() + duration;
  // The default limit of ten seconds holds here too: a longer duration is cut to it.
  PumpUntil([&] { return std::chrono::steady_clock::now() > end; });
}

}  // namespace message_pump
