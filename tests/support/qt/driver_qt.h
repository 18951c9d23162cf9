// The Qt side of the test driver (driver.h), for the tests that look at the
// Qt backend itself (the qt/ folders of tests/) and for the mains: the
// widgets behind controls and forms, Qt's keys and mouse buttons, what the
// widgets paint as Qt's images, and where they lie as Qt's rectangles.
//
// runTests() is the main of the tests that drive windows; it makes the one
// Application of the process with the program's own description. Input goes
// to the widgets directly (it does not pass through the window system), so it
// works under Qt's offscreen platform as well as under a real X server.
#pragma once

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "driver.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/line.h"
#include "platform/text_box.h"

namespace driver::qt {

// Unless QT_QPA_PLATFORM names another platform (or offscreen options),
// sets it to Qt's offscreen platform with one screen of 1280 x 1024 pixels.
// Call it before the Application is made.
void useOffscreenPlatform();

// Calls useOffscreenPlatform(), makes the Application (driver::application())
// and runs every test; returns GoogleTest's status.
int runTests(int argc, char** argv);

QWidget* widgetOf(const platform::Control& control);
QWidget* widgetOf(const platform::Form& form);
QWidget* widgetOf(const platform::Line& line);

// A key pressed and released in the box, as Qt's keyboard would send it.
void pressKey(platform::TextBox& box, Qt::Key key,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A mouse event of `type` at the middle of the widget.
void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button);
// A mouse button pressed and released at the middle of the widget.
void press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
void release(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);

// What the form's client area shows now, as painted by its widgets.
QImage screenshot(const platform::Form& form);
// A picture's pixels as the driver holds them.
Image toImage(const QImage& picture);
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

}  // namespace driver::qt
