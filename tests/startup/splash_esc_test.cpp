// The splash's "x": held down it shows its light grey back, and a completed
// click on it ends the program before any main window comes. It is the only
// part of the splash that reacts to the mouse. A test process of its own,
// since the click ends the program.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "platform/application.h"
#include "startup/frm_inicio.h"
#include "tests/support/gui_test.h"

namespace {

using platform::Back;
using startup::frmInicio;

// The colour on screen just inside the top left corner of the "x" label,
// away from the glyph.
QRgb EscBackground(frmInicio& splash) {
  QWidget* esc = testsupport::widgetOf(splash.lblEsc);
  const QPoint corner = esc->mapTo(esc->window(), QPoint(2, 2));
  return esc->window()->grab(QRect(corner, QSize(1, 1))).toImage().pixel(0, 0);
}

TEST(SplashEsc, PressShowsLightGreyUntilReleaseAndTheClickEndsTheProgram) {
  frmInicio& splash = platform::NewForm<frmInicio>();
  splash.Show();
  ASSERT_TRUE(testsupport::waitUntil([&] { return splash.Timer2.Enabled(); }, 5000));

  for (platform::Control* other :
       std::initializer_list<platform::Control*>{&splash.lblWord, &splash.Shape2, &splash.Shape4})
    testsupport::click(testsupport::widgetOf(*other));
  testsupport::runEventsFor(50);
  ASSERT_EQ(platform::Forms().size(), 1u) << "a click beside the \"x\" did something";

  EXPECT_EQ(EscBackground(splash), qRgb(255, 255, 255));
  testsupport::press(testsupport::widgetOf(splash.lblEsc));
  EXPECT_EQ(splash.lblEsc.BackStyle(), Back::Opaque);
  EXPECT_EQ(EscBackground(splash), qRgb(224, 224, 224));
  testsupport::runEventsFor(100);
  ASSERT_EQ(platform::Forms().size(), 1u) << "a press alone ended the program";
  EXPECT_EQ(EscBackground(splash), qRgb(224, 224, 224)) << "the press look did not last";

  testsupport::release(testsupport::widgetOf(splash.lblEsc));
  // The splash is gone now with the program: nothing of it may be touched.
  EXPECT_TRUE(platform::Forms().empty());
  testsupport::runEventsFor(2000);  // past the moment the hand-over would come
  EXPECT_TRUE(platform::Forms().empty()) << "a main window came after the click";
}

}  // namespace
