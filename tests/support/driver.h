// What a contract test of the platform layer does to its windows and reads
// from them, in standard C++ and the layer's own types only, so that one test
// runs against every backend: typing and pasting into a text box, mouse
// buttons on a control, the pixels a form shows, where a control lies, its
// tooltip, what a screen reader finds, the open modal box, and running the
// event loop until something holds.
//
// Input goes to the controls as the window system would deliver it; pixels
// are read from what the form paints, in pixels of its client area. Each
// backend of the tests implements these (Qt: tests/support/qt/driver.cpp).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "describe.h"
#include "platform/application.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/line.h"
#include "platform/text_box.h"
#include "platform/types.h"

namespace driver {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle in pixels; right() and bottom() are its last column and row.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int right() const { return x + width - 1; }
  int bottom() const { return y + height - 1; }
  Point topLeft() const { return {x, y}; }
  Point center() const { return {(x + right()) / 2, (y + bottom()) / 2}; }
  bool empty() const { return width <= 0 || height <= 0; }
  Rect intersected(const Rect& other) const {
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    const int right = std::min(x + width, other.x + other.width);
    const int bottom = std::min(y + height, other.y + other.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
  }
  bool intersects(const Rect& other) const { return !intersected(other).empty(); }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Pixels as the layer's colours (red in the low byte), row by row.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<platform::Color> pixels;
  platform::Color at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// Keys a test presses, with platform::ShiftMask bits for the modifiers. The
// letters come first, A to Z in order. KeypadEnter is the number pad's
// Enter, which types a break as Return does.
// clang-format off
enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Return, BackSpace, Delete, Insert, Left, Right, Up, Down, Home, End, PageUp, PageDown, Tab,
  Escape, KeypadEnter,
};
// clang-format on

// What a screen reader is told a control is.
enum class Role { Button, StaticText, EditableText, Window, Other };

// The modal box open now: its title, its texts in reading order (image-only
// parts left out), the caption of its default button, the icon it shows
// (empty when none) and the form it is modal to (null when it blocks every
// form, or when none of the program's forms owns it).
struct ModalBox {
  std::u16string title;
  std::vector<std::u16string> texts;
  std::u16string defaultButton;
  Image icon;
  const platform::Form* owner = nullptr;
};

// Keyboard and clipboard, into the box (which need not have the focus).
void typeKey(platform::TextBox& box, Key key,
             platform::ShiftMask modifiers = platform::ShiftMask::None);
// One key per character (a surrogate pair is one); CR, LF or CR LF as Return.
void typeText(platform::TextBox& box, std::u16string_view text);
// Puts the text on the clipboard and pastes it as Ctrl+V does.
void paste(platform::TextBox& box, std::u16string_view text);
// What of a text the clipboard carries: all of it, or where the system's
// clipboard text ends at a NUL (Windows), the part before the first one.
std::u16string_view clipboardCarries(std::u16string_view text);

// A text box's screen lines, counted from 0: how many its text takes at the
// box's width (laid out to its end first), the one that holds a position of
// Text() (the CR LF of a break on the line it ends), the first one shown, and
// a scroll, as the scroll bar does, that shows `line` first (or the last
// lines, where fewer follow it than the box shows).
std::size_t screenLineCount(platform::TextBox& box);
std::size_t screenLineOf(platform::TextBox& box, std::size_t position);
std::size_t firstShownLine(const platform::TextBox& box);
void scrollToLine(platform::TextBox& box, std::size_t line);
// Where the box's text cursor is and where its selection began (equal when
// nothing is selected), counted as the cursor keys step: a break is one step.
struct Selection {
  std::size_t cursor = 0;
  std::size_t anchor = 0;
};
Selection selectionOf(const platform::TextBox& box);
// Hides the box's text cursor, so that a picture of the box holds its text
// alone (until the box next takes the focus).
void hideTextCursor(platform::TextBox& box);

// Mouse buttons at the middle of the control, or at a pixel of it.
void press(platform::Control& control, platform::MouseButton button = platform::MouseButton::Left);
void release(platform::Control& control,
             platform::MouseButton button = platform::MouseButton::Left);
void click(platform::Control& control, platform::MouseButton button = platform::MouseButton::Left);
void doubleClick(platform::Control& control);  // with the left button
void pressAt(platform::Control& control, Point at, platform::MouseButton button,
             platform::ShiftMask modifiers);

// What the form's client area shows now; a region is cut to the client area.
platform::Color pixelAt(const platform::Form& form, int x, int y);
Image region(const platform::Form& form, const Rect& area);
// What the whole client area shows now.
Image screenshot(const platform::Form& form);
// What the screen shows now in an area (in the pixels clientArea() gives),
// as the window system composed it: frames and other windows included. Where
// the display is scaled, images hold the screen's own pixels, more of them.
Image screenArea(const Rect& area);
// An image, or a form's screenshot, written as a PNG file named `name`.png
// into $ZURUVAR_SCREENSHOTS (when set) or the current folder; the path
// written, empty on failure.
std::string savePng(const Image& image, const std::string& name);
std::string saveScreenshot(const platform::Form& form, const std::string& name);
// An image as the bytes of a PNG file (to make an icon in a test, or to save
// a screenshot); any backend reads it.
std::vector<std::uint8_t> pngOf(const Image& image);
// Where a control or a line lies in its form's client area.
Rect rectInForm(const platform::Control& control);
Rect rectInForm(const platform::Line& line);

// The form's window as the window system has it: whether it is on screen,
// the title its title bar was given, its outer frame (frame and title bar
// included) and its client area, on screen and in pixels.
bool shownOnScreen(const platform::Form& form);
std::u16string titleShown(const platform::Form& form);
Rect outerFrame(const platform::Form& form);
Rect clientArea(const platform::Form& form);
// The part of the main screen that windows may cover (panels left out).
Rect workArea();
// Closes the form as the close button of its title bar does.
void closeAsUser(platform::Form& form);

// What a form's outer size adds to its client size, in twips: nothing for a
// borderless form; for the others, on Qt the backend's nominal frame
// (platform/qt/form_peer.h), whatever the window manager draws, and on
// Windows the frame and title bar that the system draws, read from the
// window.
struct FrameSize {
  platform::Twips width = 0;
  platform::Twips height = 0;
};
FrameSize frameCounted(const platform::Form& form);

// What the window system decides where the backends differ, for the
// contract tests that expect each.
struct WindowSystem {
  // The forms count a nominal frame (Qt) rather than the one drawn (Windows).
  bool nominalFrame = false;
  // A sizable window is kept from under a minimum tracking size and from
  // over the screen (Windows); otherwise it takes the size asked (Qt's
  // offscreen platform).
  bool limitsSizes = false;
  // The system's About box adds lines of its own after the program's (the
  // shell's box on Windows names the system).
  bool aboutBoxAddsLines = false;
  // An RGB PNG in an icon shows with red and blue swapped (Wine 8's
  // CreateIconFromResourceEx; not an RGBA one, like the program's own).
  bool iconSwapsRedAndBlue = false;
};
const WindowSystem& windowSystem();

// Counts what the window system does to a window while the watch lives.
class Watch {
 public:
  ~Watch();
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;
  int count() const;

 protected:
  struct Counter;
  explicit Watch(std::unique_ptr<Counter> counter);

 private:
  std::unique_ptr<Counter> counter_;
};

// The titles the form's window is given.
class TitleWatch : public Watch {
 public:
  explicit TitleWatch(const platform::Form& form);
};

// The paints the control receives (each time the window system has it draw
// itself on screen).
class PaintWatch : public Watch {
 public:
  explicit PaintWatch(const platform::Control& control);
};

// The tooltip that shows when the pointer rests on the control; empty when
// none shows.
std::u16string toolTipShown(platform::Control& control);

// What a screen reader finds, and its press (false when the control offers
// none).
std::u16string accessibleName(const platform::Control& control);
Role accessibleRole(const platform::Control& control);
bool pressAsScreenReader(platform::Control& control);

// The modal box that is open now, if any, and a press of its default button
// (false when none is open).
std::optional<ModalBox> openModalBox();
bool pressDefaultButton();
// Runs `action` from the event loop as soon as it runs (or once `milliseconds`
// have passed), also inside a modal box's loop.
void runSoon(std::function<void()> action);
void runAfter(int milliseconds, std::function<void()> action);
// The Application the test main made, for tests of Run() itself.
platform::Application& application();

// Runs the event loop until `done` holds (true) or the time is up (false).
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);
void runEventsFor(int milliseconds);
// Until every unloaded form is destroyed (a teardown, after unloading).
bool waitForUnloadedForms(int timeoutMs = 5000);

// For test messages.
inline std::ostream& operator<<(std::ostream& out, const Rect& rect) {
  return out << rect.width << "x" << rect.height << "+" << rect.x << "+" << rect.y;
}
inline std::ostream& operator<<(std::ostream& out, const Point& point) {
  return out << "(" << point.x << ", " << point.y << ")";
}

}  // namespace driver
