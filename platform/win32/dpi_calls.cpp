/*
 * Answers a window's DPI, its frame and a system metric through calls found at run time, each with
 * an older path behind it. Every public function asks Calls() for its pointer at each use, so the
 * test switch takes effect on the next call. A null pointer leads to the older path, which starts
 * from the one DPI that SystemDpi() reads off the screen and scales with MulDiv.
 */
#include "platform/win32/dpi_calls.h"

namespace platform::backend {

namespace {

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiCall = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiCall = int(WINAPI*)(int, UINT);

// The newer calls, or null where the system has none of them.
struct NewerCalls {
  GetDpiForWindowCall dpiForWindow = nullptr;
  AdjustWindowRectExForDpiCall adjustWindowRect = nullptr;
  GetSystemMetricsForDpiCall systemMetrics = nullptr;
};

template <class Call>
Call Find(HMODULE module, const char* name) {
  // A function pointer of another type, as GetProcAddress gives every one.
  return module ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

const NewerCalls& SystemsCalls() {
  // Looked up once, on first use, and kept for the life of the program.
  static const NewerCalls calls = [] {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return NewerCalls{Find<GetDpiForWindowCall>(user32, "GetDpiForWindow"),
                      Find<AdjustWindowRectExForDpiCall>(user32, "AdjustWindowRectExForDpi"),
                      Find<GetSystemMetricsForDpiCall>(user32, "GetSystemMetricsForDpi")};
  }();
  return calls;
}

bool olderOnly = false;

const NewerCalls& Calls() {
  // Its pointers are all null, which sends each caller down its older path.
  static const NewerCalls none;
  return olderOnly ? none : SystemsCalls();
}

int SystemDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

int WindowDpi(HWND window) {
  if (const auto call = Calls().dpiForWindow) {
    const UINT dpi = call(window);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

RECT FrameForDpi(DWORD style, DWORD exStyle, int dpi) {
  RECT frame{0, 0, 0, 0};
  if (const auto call = Calls().adjustWindowRect) {
    if (call(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi))) return frame;
    // The failed call may have changed the rectangle, and the older one must start from an empty
    // one.
    frame = RECT{0, 0, 0, 0};
  }
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int system = SystemDpi();
  if (dpi != system) {
    // MulDiv rounds to the nearest: a left edge of -8 at 96 DPI becomes -12 at 144.
    frame.left = MulDiv(frame.left, dpi, system);
    frame.top = MulDiv(frame.top, dpi, system);
    frame.right = MulDiv(frame.right, dpi, system);
    frame.bottom = MulDiv(frame.bottom, dpi, system);
  }
  return frame;
}

int SystemMetricForDpi(int index, int dpi) {
  if (const auto call = Calls().systemMetrics) return call(index, static_cast<UINT>(dpi));
  return MulDiv(GetSystemMetrics(index), dpi, SystemDpi());
}

void UseOlderDpiCallsOnly(bool older) {
  olderOnly = older;
}

}  // namespace platform::backend
