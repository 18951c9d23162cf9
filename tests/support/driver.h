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
void TypeKey(platform::TextBox& box, Key key,
             platform::ShiftMask modifiers = platform::ShiftMask::None);
// One key per character (a surrogate pair is one); CR, LF or CR LF as Return.
void TypeText(platform::TextBox& box, std::u16string_view text);
// Puts the text on the clipboard and pastes it as Ctrl+V does.
void Paste(platform::TextBox& box, std::u16string_view text);
// What of a text the clipboard carries: all of it, or where the system's
// clipboard text ends at a NUL (Windows), the part before the first one.
std::u16string_view ClipboardCarries(std::u16string_view text);

// A text box's screen lines, counted from 0: how many its text takes at the
// box's width (laid out to its end first), the one that holds a position of
// Text() (the CR LF of a break on the line it ends), the first one shown, and
// a scroll, as the scroll bar does, that shows `line` first (or the last
// lines, where fewer follow it than the box shows).
std::size_t ScreenLineCount(platform::TextBox& box);
std::size_t ScreenLineOf(platform::TextBox& box, std::size_t position);
std::size_t FirstShownLine(const platform::TextBox& box);
void ScrollToLine(platform::TextBox& box, std::size_t line);
// Where the box's text cursor is and where its selection began (equal when
// nothing is selected), counted as the cursor keys step: a break is one step.
struct Selection {
  std::size_t cursor = 0;
  std::size_t anchor = 0;
};
Selection SelectionOf(const platform::TextBox& box);
// Hides the box's text cursor, so that a picture of the box holds its text
// alone (until the box next takes the focus).
void HideTextCursor(platform::TextBox& box);
// Where the box's cursor is, as a position of Text(), and the column of the
// box (as pressAt counts them) where it shows. The box has the focus.
std::size_t CursorPosition(const platform::TextBox& box);
int CursorColumn(platform::TextBox& box);

// Mouse buttons at the middle of the control, or at a pixel of it.
void Press(platform::Control& control, platform::MouseButton button = platform::MouseButton::Left);
void Release(platform::Control& control,
             platform::MouseButton button = platform::MouseButton::Left);
void Click(platform::Control& control, platform::MouseButton button = platform::MouseButton::Left);
void DoubleClick(platform::Control& control);  // with the left button
void PressAt(platform::Control& control, Point at, platform::MouseButton button,
             platform::ShiftMask modifiers);

// What the form's client area shows now; a region is cut to the client area.
platform::Color PixelAt(const platform::Form& form, int x, int y);
Image Region(const platform::Form& form, const Rect& area);
// What the whole client area shows now.
Image Screenshot(const platform::Form& form);
// What the screen shows now in an area (in the pixels ClientArea() gives),
// as the window system composed it: frames and other windows included. Where
// the display is scaled, images hold the screen's own pixels, more of them.
Image ScreenArea(const Rect& area);
// An image, or a form's screenshot, written as a PNG file named `name`.png
// into $ZURUVAR_SCREENSHOTS (when set) or the current folder; the path
// written, empty on failure.
std::string SavePng(const Image& image, const std::string& name);
std::string SaveScreenshot(const platform::Form& form, const std::string& name);
// An image as the bytes of a PNG file (to make an icon in a test, or to save
// a screenshot); any backend reads it.
std::vector<std::uint8_t> PngOf(const Image& image);
// Where a control or a line lies in its form's client area.
Rect RectInForm(const platform::Control& control);
Rect RectInForm(const platform::Line& line);

// The form's window as the window system has it: whether it is on screen,
// the title its title bar was given, its outer frame (frame and title bar
// included) and its client area, on screen and in pixels.
bool ShownOnScreen(const platform::Form& form);
std::u16string TitleShown(const platform::Form& form);
Rect OuterFrame(const platform::Form& form);
Rect ClientArea(const platform::Form& form);
// The part of the main screen that windows may cover (panels left out).
Rect WorkArea();
// Closes the form as the close button of its title bar does.
void CloseAsUser(platform::Form& form);

// What a form's outer size adds to its client size, in twips: nothing for a
// borderless form; for the others, on Qt the backend's nominal frame
// (platform/qt/form_peer.h), whatever the window manager draws, and on
// Windows the frame and title bar that the system draws, read from the
// window.
struct FrameSize {
  platform::Twips width = 0;
  platform::Twips height = 0;
};
FrameSize FrameCounted(const platform::Form& form);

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
const WindowSystem& TheWindowSystem();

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
std::u16string ToolTipShown(platform::Control& control);

// What a screen reader finds, and its press (false when the control offers
// none).
std::u16string AccessibleName(const platform::Control& control);
Role AccessibleRole(const platform::Control& control);
bool PressAsScreenReader(platform::Control& control);

// The modal box that is open now, if any, and a press of its default button
// (false when none is open).
std::optional<ModalBox> OpenModalBox();
bool PressDefaultButton();
// Runs `action` from the event loop as soon as it runs (or once `milliseconds`
// have passed), also inside a modal box's loop.
void RunSoon(std::function<void()> action);
void RunAfter(int milliseconds, std::function<void()> action);
// The Application the test main made, for tests of Run() itself.
platform::Application& TheApplication();

// Runs the event loop until `done` holds (true) or the time is up (false).
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000);
void RunEventsFor(int milliseconds);
// Until every unloaded form is destroyed (a teardown, after unloading).
bool WaitForUnloadedForms(int timeoutMs = 5000);

// For test messages.
inline std::ostream& operator<<(std::ostream& out, const Rect& rect) {
  return out << rect.width << "x" << rect.height << "+" << rect.x << "+" << rect.y;
}
inline std::ostream& operator<<(std::ostream& out, const Point& point) {
  return out << "(" << point.x << ", " << point.y << ")";
}

}  // namespace driver
