#include "platform/win32/automation_api.h"

#include <string>

namespace platform::backend {

namespace {

template <class Call>
void Find(HMODULE module, const char* name, Call& call) {
  // A function pointer of another type, as GetProcAddress gives every one.
  call = module ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

// From the system's folder only, never from the program's or the current one.
HMODULE LoadCore() {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder, length) + L"\\uiautomationcore.dll";
  return LoadLibraryW(path.c_str());
}

}  // namespace

const UiaCalls& TheUiaCalls() {
  static const UiaCalls calls = [] {
    UiaCalls found;
    const HMODULE core = LoadCore();
    Find(core, "UiaReturnRawElementProvider", found.returnRawElementProvider);
    Find(core, "UiaHostProviderFromHwnd", found.hostProviderFromHwnd);
    Find(core, "UiaRaiseAutomationEvent", found.raiseAutomationEvent);
    Find(core, "UiaDisconnectProvider", found.disconnectProvider);
    Find(core, "UiaGetReservedNotSupportedValue", found.reservedNotSupportedValue);
    return found;
  }();
  return calls;
}

}  // namespace platform::backend
