// The Win32 driver's watches: a subclass of the watched window that counts
// the messages the window system sends it. A drawn control has no window of
// its own: its paints are those of its container that cover it.
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <memory>

#include "control_window.h"
#include "driver.h"

namespace driver {

struct Watch::Counter {
  Counter(HWND watched, UINT counted, std::optional<RECT> within)
      : window(watched), message(counted), area(within) {
    SetWindowSubclass(window, &Counter::Proc, reinterpret_cast<UINT_PTR>(this),
                      reinterpret_cast<DWORD_PTR>(this));
  }
  ~Counter() { RemoveWindowSubclass(window, &Counter::Proc, reinterpret_cast<UINT_PTR>(this)); }
  Counter(const Counter&) = delete;
  Counter& operator=(const Counter&) = delete;

  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
    auto* self = reinterpret_cast<Counter*>(data);
    if (message == self->message) self->Heard();
    return DefSubclassProc(window, message, wParam, lParam);
  }

  // A paint counts for a drawn control only where its rectangle needs it.
  void Heard() {
    if (!area) {
      ++count;
      return;
    }
    RECT update{};
    RECT covered{};
    if (GetUpdateRect(window, &update, FALSE) && IntersectRect(&covered, &update, &*area)) ++count;
  }

  HWND window;
  UINT message;
  std::optional<RECT> area;
  int count = 0;
};

Watch::Watch(std::unique_ptr<Counter> counter) : counter_(std::move(counter)) {}
Watch::~Watch() = default;
int Watch::count() const {
  return counter_->count;
}

TitleWatch::TitleWatch(const platform::Form& form)
    : Watch(std::make_unique<Counter>(WindowOf(form), WM_SETTEXT, std::nullopt)) {}

PaintWatch::PaintWatch(const platform::Control& control)
    : Watch(std::make_unique<Counter>(MouseWindowOf(control), WM_PAINT,
                                      platform::backend::PeerAccess::Of(control).hwnd()
                                          ? std::nullopt
                                          : std::optional<RECT>(RectInMouseWindow(control)))) {}

}  // namespace driver
