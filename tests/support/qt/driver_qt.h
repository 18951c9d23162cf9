// The Qt side of the test driver (driver.h), for the tests that look at the
// Qt backend itself (the qt/ folders of tests/) and for the mains: the
// widgets behind controls and forms, Qt's keys and mouse buttons, what the
// widgets paint as Qt's images, and where they lie as Qt's rectangles.
//
// RunTests() is the main of the tests that drive windows; it makes the one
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
void UseOffscreenPlatform();

// Calls UseOffscreenPlatform(), makes the Application (driver::TheApplication())
// and runs every test; returns GoogleTest's status.
int RunTests(int argc, char** argv);

QWidget* WidgetOf(const platform::Control& control);
QWidget* WidgetOf(const platform::Form& form);
QWidget* WidgetOf(const platform::Line& line);

// A key pressed and released in the box, as Qt's keyboard would send it.
void PressKey(platform::TextBox& box, Qt::Key key,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Where Qt delivers the mouse over `at` of a widget: a scroll area's own
// events come from its viewport, and it takes none sent to itself; `at` is
// made the target's.
QWidget* MouseTarget(QWidget* widget, QPointF& at);
// A mouse event of `type` at the middle of the widget.
void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button);
// A mouse button pressed and released at the middle of the widget.
void Press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
void Release(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);

// What the form's client area shows now, as painted by its widgets.
QImage Screenshot(const platform::Form& form);
// A picture's pixels as the driver holds them.
Image ToImage(const QImage& picture);
// Where a control's widget lies in its form's client area, in pixels.
QRect RectInForm(const platform::Control& control);
// The part of a control that shows: its rectangle in the form's client area,
// clipped by each of its containers and by the client area itself.
QRect VisibleRect(const platform::Control& control);
// Where the ink of a label's one-line caption lies in the form's client
// area, as its font measures it: beyond the label where it does not fit.
QRect CaptionRect(const platform::Label& label);
// Whether CaptionRect() lies within VisibleRect(); says where each is if not.
::testing::AssertionResult CaptionWhole(const platform::Label& label);

// The form's outer frame on screen (frame and title bar included) and its
// client area, in pixels, as the window system reports them.
QRect OuterFrame(const platform::Form& form);
QRect ClientArea(const platform::Form& form);

}  // namespace driver::qt
