/*
 * Runs a bare Xlib window on a thread of its own, which shows the end of a text and redraws it for
 * each key. The constructor sets everything up before it starts the thread; from then until the
 * join in the destructor, only Run and the Draw it calls use the display. SetText, called from
 * outside, therefore just stores the text under textLock_, raises redraw_ and writes to the wake_
 * pipe, and Run does the drawing.
 */
#include "xlib_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace xbench {

namespace {

// Wakes the window's thread from its poll.
void Poke(int pipe) {
  const char byte = 0;
  // The result can be ignored because Run's poll times out after 100 ms and looks at the flags
  // anyway.
  [[maybe_unused]] const ssize_t written = write(pipe, &byte, 1);
}

}  // namespace

struct XlibWindow::Connection {
  Display* display = nullptr;
  GC gc = nullptr;
  Atom deleteWindow = 0;
};

XlibWindow::XlibWindow(int clientWidth, int clientHeight, const Rect& box)
    : x_(std::make_unique<Connection>()), box_(box) {
  x_->display = XOpenDisplay(nullptr);
  if (!x_->display) throw std::runtime_error("the Xlib window cannot open the display");
  if (pipe(wake_) != 0) {
    XCloseDisplay(x_->display);
    throw std::runtime_error("the Xlib window has no pipe");
  }
  Display* display = x_->display;
  const int screen = DefaultScreen(display);
  const ::Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                          static_cast<unsigned>(clientWidth), static_cast<unsigned>(clientHeight),
                          0, BlackPixel(display, screen), WhitePixel(display, screen));
  window_ = window;
  XStoreName(display, window, "floor xlib");
  // Selected before the window is mapped, so that the MapNotify on which Run takes the focus is
  // not missed.
  XSelectInput(display, window,
               KeyPressMask | ExposureMask | FocusChangeMask | StructureNotifyMask);
  x_->gc = XCreateGC(display, window, 0, nullptr);
  XSetForeground(display, x_->gc, BlackPixel(display, screen));
  XSetBackground(display, x_->gc, WhitePixel(display, screen));
  XMapWindow(display, window);
  XFlush(display);
  thread_ = std::thread([this] { Run(); });
}

XlibWindow::~XlibWindow() {
  // Set before the poke, so the woken thread finds it. The display and the pipe are released only
  // after the join, as the thread uses both until then.
  stop_ = true;
  Poke(wake_[1]);
  thread_.join();
  XFreeGC(x_->display, x_->gc);
  XDestroyWindow(x_->display, static_cast<::Window>(window_));
  XCloseDisplay(x_->display);
  close(wake_[0]);
  close(wake_[1]);
}

void XlibWindow::SetText(std::u16string_view text) {
  // Only what follows the last line feed is kept: "ab\r\ncd" leaves "cd", and a text that ends in
  // a line feed leaves an empty line.
  const std::size_t lineStart = text.find_last_of(u'\n');
  const std::u16string_view last =
      text.substr(lineStart == std::u16string_view::npos ? 0 : lineStart + 1);
  {
    const std::lock_guard<std::mutex> hold(textLock_);
    lastLine_.clear();
    // One byte for each code unit, so a surrogate pair becomes two question marks.
    for (const char16_t unit : last) lastLine_ += unit < 0x80 ? char(unit) : '?';
    redraw_ = true;
  }
  units_ = text.size();
  Poke(wake_[1]);
}

// The row's last hundred units at the box's first row.
void XlibWindow::Draw() {
  Display* display = x_->display;
  const auto window = static_cast<::Window>(window_);
  // The lock is not recursive, so callers must have let go of it before they call Draw.
  const std::lock_guard<std::mutex> hold(textLock_);
  constexpr int kRow = 20;
  // False asks for no Expose event, which would otherwise make Run draw again.
  XClearArea(display, window, box_.x, box_.y, static_cast<unsigned>(box_.width), kRow, False);
  const std::size_t shown = std::min<std::size_t>(lastLine_.size(), 100);
  // With 250 units in the line, drawing starts at unit 150 and covers the last 100.
  XDrawString(display, window, x_->gc, box_.x + 2, box_.y + 15,
              lastLine_.data() + lastLine_.size() - shown, static_cast<int>(shown));
  XFlush(display);
}

void XlibWindow::Run() {
  Display* display = x_->display;
  pollfd waits[2] = {{ConnectionNumber(display), POLLIN, 0}, {wake_[0], POLLIN, 0}};
  while (!stop_) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      switch (event.type) {
        case MapNotify:
          // Done on MapNotify because X refuses the focus to a window that is not viewable.
          XSetInputFocus(display, static_cast<::Window>(window_), RevertToParent, CurrentTime);
          break;
        case FocusIn:
          focused_ = true;
          break;
        case FocusOut:
          focused_ = false;
          break;
        case Expose:
          // The count tells how many Expose events still follow, so a group of them is drawn once,
          // at its last.
          if (event.xexpose.count == 0) Draw();
          break;
        case KeyPress: {
          char typed[8];
          KeySym key = 0;
          const int length = XLookupString(&event.xkey, typed, sizeof typed, &key, nullptr);
          if (event.xkey.state & ControlMask) break;
          {
            const std::lock_guard<std::mutex> hold(textLock_);
            if (key == XK_BackSpace) {
              // BackSpace stops at the start of the last line, as the lines before it are not
              // kept. This break leaves the switch, so nothing is drawn.
              if (lastLine_.empty() || units_ == 0) break;
              lastLine_.pop_back();
              --units_;
            } else if (length == 1 && typed[0] >= 0x20) {
              lastLine_ += typed[0];
              ++units_;
            } else {
              break;
            }
          }
          Draw();
          break;
        }
        default:
          break;
      }
    }
    bool redraw = false;
    {
      const std::lock_guard<std::mutex> hold(textLock_);
      // Taken and cleared under the lock but drawn after it. A SetText that comes later leaves a
      // byte in the pipe, which ends the poll below at once.
      redraw = redraw_;
      redraw_ = false;
    }
    if (redraw) Draw();
    poll(waits, 2, 100);
    if (waits[1].revents & POLLIN) {
      char bytes[16];
      [[maybe_unused]] const ssize_t read = ::read(wake_[0], bytes, sizeof bytes);
    }
  }
}

}  // namespace xbench
