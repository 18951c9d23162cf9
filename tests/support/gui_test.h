// Helpers for tests that drive real windows of the platform layer: the
// widgets behind controls and forms, typing, pasting and clicking as a user
// would, running the event loop, and looking at what is on screen.
//
// RunTests() is the main of an area's tests; it makes the one Application of
// the process with the program's own description. Input goes to the widgets
// directly (it does not pass through the window system), so it works under
// Qt's offscreen platform as well as under a real X server.
#pragma once

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

#include "describe.h"
#include "driver.h"
#include "platform/application.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/line.h"
#include "platform/text_box.h"
#include "platform/types.h"

namespace testsupport {

// Unless QT_QPA_PLATFORM names another platform (or offscreen options),
// sets it to Qt's offscreen platform with one screen of 1280 x 1024 pixels.
// Call it before the Application is made.
void UseOffscreenPlatform();

// Calls UseOffscreenPlatform(), makes the Application and runs every test;
// returns GoogleTest's status.
int RunTests(int argc, char** argv);

// The Application that RunTests() made.
platform::Application& application();

QWidget* widgetOf(const platform::Control& control);
QWidget* widgetOf(const platform::Form& form);
QWidget* widgetOf(const platform::Line& line);

// Key events that carry the text, one per character (a surrogate pair is one
// character); CR, LF or CR LF is typed as Return.
void typeText(platform::TextBox& box, std::u16string_view text);
void pressKey(platform::TextBox& box, Qt::Key key,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Puts the text on the clipboard and presses Ctrl+V in the box.
void paste(platform::TextBox& box, std::u16string_view text);

// A mouse button pressed and released at the middle of the control or widget.
void press(platform::Control& control, platform::MouseButton button = platform::MouseButton::Left);
void release(platform::Control& control,
             platform::MouseButton button = platform::MouseButton::Left);
void click(platform::Control& control, platform::MouseButton button = platform::MouseButton::Left);
void doubleClick(platform::Control& control);
// A press at a pixel of the control, with modifiers held.
void pressAt(platform::Control& control, QPoint at, platform::MouseButton button,
             Qt::KeyboardModifiers modifiers);
void press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
void release(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);

// Runs the event loop until `done` holds (true) or the time is up (false).
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);
void runEventsFor(int milliseconds);
// Runs the event loop until every unloaded form has been destroyed (a test's
// teardown, after unloading its forms); false if one is left at the limit.
bool waitForUnloadedForms(int timeoutMs = 5000);

// What the form's client area shows now, as painted by its widgets.
QImage screenshot(const platform::Form& form);
// A picture's pixels as the test driver holds them.
driver::Image toImage(const QImage& picture);
// The colour painted at a pixel of the form's client area.
QRgb pixelAt(const platform::Form& form, int x, int y);
// Where a control's widget lies in its form's client area, in pixels.
QRect rectInForm(const platform::Control& control);
// The part of a control that shows: its rectangle in the form's client area,
// clipped by each of its containers and by the client area itself.
QRect visibleRect(const platform::Control& control);
// Where the ink of a label's one-line caption lies in the form's client
// area, as its font measures it: beyond the label where it does not fit.
QRect captionRect(const platform::Label& label);
// Whether captionRect() lies within visibleRect(); says where each is if not.
::testing::AssertionResult captionWhole(const platform::Label& label);

// The form's outer frame on screen (frame and title bar included) and its
// client area, in pixels, as the window system reports them.
QRect outerFrame(const platform::Form& form);
QRect clientArea(const platform::Form& form);

// Asks the control for its tooltip as hovering does and returns the text
// shown, empty when none shows.
std::u16string toolTipShown(platform::Control& control);

// Code units as text for test messages.
using driver::describe;

}  // namespace testsupport
