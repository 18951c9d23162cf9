// The splash's "x": held down it shows its light grey back, and a completed
// click on it ends the program before any main window comes. A test process
// of its own, since the click ends the program.
#include <gtest/gtest.h>

#include "driver.h"
#include "platform/application.h"
#include "platform/types.h"
#include "startup/frm_inicio.h"

namespace {

using platform::Back;
using platform::rgb;
using startup::frmInicio;

// The colour painted just inside the top left corner of the "x" label, away
// from the glyph.
platform::Color EscBackground(const frmInicio& splash) {
  const driver::Point corner = driver::RectInForm(splash.lblEsc).topLeft();
  return driver::PixelAt(splash, corner.x + 2, corner.y + 2);
}

TEST(SplashEsc, PressShowsLightGreyUntilReleaseAndOnlyAClickEndsTheProgram) {
  frmInicio& splash = platform::NewForm<frmInicio>();
  splash.Show();
  ASSERT_TRUE(driver::WaitUntil([&] { return splash.Timer2.Enabled(); }, 5000));
  EXPECT_EQ(EscBackground(splash), rgb(255, 255, 255));

  // Any button shows the pressed look; the right one raises no click.
  driver::Press(splash.lblEsc, platform::MouseButton::Right);
  EXPECT_EQ(splash.lblEsc.BackStyle(), Back::Opaque);
  EXPECT_EQ(EscBackground(splash), rgb(224, 224, 224));
  driver::Release(splash.lblEsc, platform::MouseButton::Right);
  EXPECT_EQ(splash.lblEsc.BackStyle(), Back::Transparent);
  EXPECT_EQ(EscBackground(splash), rgb(255, 255, 255));
  ASSERT_EQ(platform::Forms().size(), 1u) << "the program ended without a click";

  driver::Press(splash.lblEsc);
  driver::RunEventsFor(100);
  ASSERT_EQ(platform::Forms().size(), 1u) << "a press alone ended the program";
  EXPECT_EQ(EscBackground(splash), rgb(224, 224, 224)) << "the pressed look did not last";

  driver::Release(splash.lblEsc);
  // The splash is gone now with the program: nothing of it may be touched.
  EXPECT_TRUE(platform::Forms().empty());
  driver::RunEventsFor(2000);  // past the moment the hand-over would come
  EXPECT_TRUE(platform::Forms().empty()) << "a main window came after the click";
}

}  // namespace
