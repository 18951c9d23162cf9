// The benchmark's own client of the X server, apart from the toolkit's: it
// types through XTest and sees the watched window repaint through XDamage,
// as the server itself sees it. Use it from one thread only. No X header
// leaks out of here: theirs define names such as None and Status.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace xbench {

using Clock = std::chrono::steady_clock;

// A rectangle of a window, in pixels from its top left.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Intersects(const Rect& other) const;
};

struct Repaint {
  Rect area;
  Clock::time_point seen;  // when it was read from the server
};

enum class Key {
  kLetter,  // "k"
  kBackSpace,
  kTextEnd,    // Ctrl+End
  kTextStart,  // Ctrl+Home
  kPaste,      // Ctrl+V
  kSelectAll,  // Ctrl+A
  kCopy,       // Ctrl+C
};

class XProbe {
 public:
  // Opens DISPLAY; throws std::runtime_error without it, XTest or XDamage.
  XProbe();
  XProbe(const XProbe&) = delete;
  XProbe& operator=(const XProbe&) = delete;
  ~XProbe();

  // Reports every repaint of `window` from now on, instead of the window
  // watched before. Unwatch before the window goes.
  void Watch(std::uintptr_t window);
  void Unwatch();

  // Asks the window manager to give the watched window the keyboard.
  void Activate();

  // Presses and releases the key; returns the moment just before the press.
  Clock::time_point Send(Key key);

  // The next repaint of the watched window, if one comes before `deadline`.
  std::optional<Repaint> NextRepaint(Clock::time_point deadline);
  // True once no repaint came for `quiet`; false if repaints still come
  // when `timeout` is up.
  bool WaitQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout);

  // The pixels of the part of `area` inside the watched window, row by row;
  // none when no part is inside.
  std::vector<std::uint32_t> Grab(const Rect& area);

 private:
  struct Connection;
  Connection* x_;
};

}  // namespace xbench
