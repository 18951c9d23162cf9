// Running a Win32 backend test's message loop by hand, as its windows need:
// the tests of this folder have no Application::Run of their own.
#pragma once

#include <chrono>
#include <functional>

namespace message_pump {

// Dispatches the messages waiting now, untranslated (a test that sends key
// downs gets no characters made of them).
void DispatchWaiting();

// Delivers messages, keys translated into characters, until `done` holds
// (true) or `limit` has passed (false).
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(10));

// Delivers every message for a while, as a busy handler with a modal loop
// would.
void PumpFor(std::chrono::milliseconds duration);

}  // namespace message_pump
