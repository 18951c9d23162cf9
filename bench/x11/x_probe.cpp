/*
 * Types keys into the X server and reads back when and where one window is repainted, over a
 * display connection of its own. Watch attaches a damage object to a window, Send fakes the key
 * and gives the start time, and NextRepaint then hands out the damage events one by one with the
 * time each was read. WaitQuiet is built on NextRepaint, so it consumes the repaints it waits
 * through. Connection holds the state they share, and a damage of 0 there means that no window is
 * watched.
 */
#include "x_probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <stdexcept>

namespace xbench {

// Rectangles that merely touch do not intersect: with x 0 and width 10 against x 10, the test 10 <
// 10 fails.
bool Rect::Intersects(const Rect& other) const {
  return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
         other.y < y + height;
}

struct XProbe::Connection {
  Display* display = nullptr;
  // The server assigns extension event numbers at run time, so XDamageNotify is only an offset
  // from this base.
  int damageEventBase = 0;
  Window watched = 0;
  Damage damage = 0;
};

namespace {

struct Chord {
  KeySym key;
  bool control;
};

Chord ChordOf(Key key) {
  switch (key) {
    case Key::kLetter:
      return {XK_k, false};
    case Key::kBackSpace:
      return {XK_BackSpace, false};
    case Key::kTextEnd:
      return {XK_End, true};
    case Key::kTextStart:
      return {XK_Home, true};
    case Key::kPaste:
      return {XK_v, true};
    case Key::kSelectAll:
      return {XK_a, true};
    case Key::kCopy:
      return {XK_c, true};
  }
  // Reached only by a value that is none of the enumerators.
  return {XK_k, false};
}

}  // namespace

// The destructor does not run when a constructor throws, so each failure path here releases what
// was acquired before it.
XProbe::XProbe() : x_(new Connection) {
  x_->display = XOpenDisplay(nullptr);
  if (!x_->display) {
    delete x_;
    throw std::runtime_error("cannot open the display");
  }
  int event = 0, error = 0, major = 0, minor = 0;
  const bool xtest = XTestQueryExtension(x_->display, &event, &error, &major, &minor);
  const bool damage = XDamageQueryExtension(x_->display, &x_->damageEventBase, &error);
  if (!xtest || !damage) {
    XCloseDisplay(x_->display);
    delete x_;
    throw std::runtime_error("the X server lacks XTest or XDamage");
  }
}

XProbe::~XProbe() {
  Unwatch();
  XCloseDisplay(x_->display);
  delete x_;
}

void XProbe::Watch(std::uintptr_t window) {
  Unwatch();
  x_->watched = static_cast<Window>(window);
  // Raw rectangles bring an event for each drawing operation, with no need to subtract damage
  // before the next one is reported.
  x_->damage = XDamageCreate(x_->display, x_->watched, XDamageReportRawRectangles);
  // The round trip makes sure the server has the damage object before a key is sent.
  XSync(x_->display, False);
}

void XProbe::Unwatch() {
  if (x_->damage) XDamageDestroy(x_->display, x_->damage);
  // After this round trip the events the server sent earlier are in the local queue, where the
  // loop below can discard them.
  XSync(x_->display, False);
  // Repaints reported before the watch ended are of no further interest.
  while (XPending(x_->display)) {
    XEvent event;
    XNextEvent(x_->display, &event);
  }
  x_->damage = 0;
  x_->watched = 0;
}

void XProbe::Activate() {
  Display* display = x_->display;
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = x_->watched;
  message.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  message.xclient.format = 32;
  message.xclient.data.l[0] = 2;  // from a pager: the window manager obeys at once
  message.xclient.data.l[1] = CurrentTime;
  // Window managers listen for this message on the root window, through the two substructure
  // masks, and not on the window it names.
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &message);
  XFlush(display);
}

Clock::time_point XProbe::Send(Key key) {
  Display* display = x_->display;
  const Chord chord = ChordOf(key);
  const KeyCode code = XKeysymToKeycode(display, chord.key);
  const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
  if (chord.control) {
    XTestFakeKeyEvent(display, control, True, CurrentTime);
    XSync(display, False);  // the modifier is down before the key comes
  }
  // Read after the modifier's round trip, so that a chord's time does not include it.
  const Clock::time_point sent = Clock::now();
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  if (chord.control) XTestFakeKeyEvent(display, control, False, CurrentTime);
  // Flushed without waiting for a reply, so the caller can begin listening while the window is
  // still handling the key.
  XFlush(display);
  return sent;
}

std::optional<Repaint> XProbe::NextRepaint(Clock::time_point deadline) {
  Display* display = x_->display;
  for (;;) {
    // The queue is emptied before any poll, since poll sees only the socket and would sleep over
    // events Xlib has already read. It also means a repaint already queued is returned even when
    // the deadline has passed.
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != x_->damageEventBase + XDamageNotify) continue;
      const auto& notice = reinterpret_cast<const XDamageNotifyEvent&>(event);
      // A late event from an earlier damage object must not count for the window watched now.
      if (notice.damage != x_->damage) continue;
      return Repaint{{notice.area.x, notice.area.y, notice.area.width, notice.area.height},
                     Clock::now()};
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    // Waits at most a second at a time, which keeps the value within an int; the loop goes round
    // until the deadline.
    poll(&connection, 1, static_cast<int>(std::min<long long>(left, 1000)));
  }
}

bool XProbe::WaitQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  const auto giveUp = Clock::now() + timeout;
  while (Clock::now() < giveUp) {
    // Each repaint starts the quiet period afresh: with 60 ms asked for and a repaint after 40 ms,
    // the answer comes at about 100 ms.
    if (!NextRepaint(std::min(Clock::now() + quiet, giveUp))) return Clock::now() < giveUp;
  }
  return false;
}

std::vector<std::uint32_t> XProbe::Grab(const Rect& wanted) {
  std::vector<std::uint32_t> pixels;
  XWindowAttributes window{};
  if (!XGetWindowAttributes(x_->display, x_->watched, &window)) return pixels;
  // A control may reach past the window's edge (the count bar does when it
  // is wider than the window); the server gives only what is inside.
  Rect area = wanted;
  area.x = std::max(wanted.x, 0);
  area.y = std::max(wanted.y, 0);
  // Taken from the wanted right edge, as area.x may have moved: x -5 and width 20 in a window 100
  // wide give x 0 and width 15. A caller can tell a clipped grab by its smaller pixel count.
  area.width = std::min(wanted.x + wanted.width, window.width) - area.x;
  area.height = std::min(wanted.y + wanted.height, window.height) - area.y;
  if (area.width <= 0 || area.height <= 0) return pixels;
  XImage* image =
      XGetImage(x_->display, x_->watched, area.x, area.y, static_cast<unsigned>(area.width),
                static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  if (!image) return pixels;
  pixels.reserve(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x)
      pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)));
  XDestroyImage(image);
  return pixels;
}

}  // namespace xbench
