/*
 * Waits for another program's window to appear on an X display and reads its size. Each look takes
 * the window manager's list of windows afresh and compares instance name, title and visibility, so
 * a window that comes late or gets its title late is found on a later pass. The lookups share one
 * display connection, opened by the constructor and closed by the destructor, and rely on X errors
 * being ignored.
 */
#include "bench/wine/window_finder.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace xbench {

struct WindowFinder::Connection {
  Display* display = nullptr;
};

namespace {

std::vector<Window> Managed(Display* display) {
  std::vector<Window> windows;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom list = XInternAtom(display, "_NET_CLIENT_LIST", False);
  // Items of 32 bits arrive from Xlib as an array of longs, which is what Window is, so the cast
  // holds on 64-bit systems too. With no such property the list is empty.
  if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, 4096, False, XA_WINDOW,
                         &type, &format, &count, &after, &data) == Success &&
      data) {
    const auto* ids = reinterpret_cast<const Window*>(data);
    windows.assign(ids, ids + count);
    XFree(data);
  }
  return windows;
}

// Gives the instance name, the first of the two strings of the hint. Both are the caller's to
// free.
std::string ClassOf(Display* display, Window window) {
  XClassHint hint{};
  if (!XGetClassHint(display, window, &hint)) return {};
  std::string name = hint.res_name ? hint.res_name : "";
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return name;
}

std::string TitleOf(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  std::string title;
  // The length is in units of 4 bytes, so at most 4096 bytes of a title are read.
  if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data) {
    title.assign(reinterpret_cast<const char*>(data), count);
    XFree(data);
  }
  return title;
}

bool Viewable(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// A window of the list may go (the splash does) while it is looked at: the
// request fails, and the window reads as having no class and no title.
int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

WindowFinder::WindowFinder() : x_(new Connection) {
  // Xlib's default handler ends the process on an error. The handler is set for the whole process,
  // not for this connection alone.
  XSetErrorHandler(&IgnoreError);
  x_->display = XOpenDisplay(nullptr);
  if (!x_->display) {
    // The destructor does not run when the constructor throws.
    delete x_;
    throw std::runtime_error("cannot open the display");
  }
}

WindowFinder::~WindowFinder() {
  XCloseDisplay(x_->display);
  delete x_;
}

std::uintptr_t WindowFinder::Await(const std::string& instance, const std::string& title,
                                   std::chrono::seconds limit) {
  const auto giveUp = Clock::now() + limit;
  for (;;) {
    for (Window window : Managed(x_->display))
      if (ClassOf(x_->display, window) == instance &&
          TitleOf(x_->display, window).rfind(title, 0) == 0 && Viewable(x_->display, window))
        return window;
    // Checked after a look, so even a limit of zero looks once.
    if (Clock::now() > giveUp) throw std::runtime_error("no window of " + instance + " came");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The position is left at 0, 0. A window that has gone gives a size of 0 by 0.
Rect WindowFinder::Size(std::uintptr_t window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(x_->display, static_cast<Window>(window), &attributes);
  return {0, 0, attributes.width, attributes.height};
}

}  // namespace xbench
