// The demonstration window: its handlers run from its events, its control
// array tells them apart, later controls are drawn over earlier ones, and
// containers clip their children.
#include <gtest/gtest.h>

#include "demo_form.h"
#include "driver.h"
#include "form_fixture.h"
#include "platform/application.h"

namespace {

using demo_form::DemoForm;

class DemoTest : public driver::ShownForm<DemoForm> {
 protected:
};

TEST_F(DemoTest, LoadAndChangeHandlersRan) {
  EXPECT_EQ(form.text.Text(), u"Escribe aquí.");
  // Nobody has typed yet: this count comes from the change event that setting the text in Load
  // raised.
  EXPECT_EQ(form.heading.Caption(), u"13 caracteres");
  driver::TypeText(form.text, u"ñ\r");
  // The ñ adds one and Return adds two, since a line break is held as CR LF: 13 + 1 + 2 = 16.
  EXPECT_EQ(form.heading.Caption(), u"16 caracteres");
  EXPECT_TRUE(driver::WaitUntil([&] { return form.blinks == 5; }));
  EXPECT_FALSE(form.blink.Enabled());
}

TEST_F(DemoTest, EachElementOfTheControlArrayReportsItsIndex) {
  driver::Click(form.counters(1));
  driver::Click(form.counters(1));
  driver::Click(form.counters(2));
  // Two clicks on element 1 and one on element 2; element 0 stays at zero, which shows that the
  // handlers do not share an index.
  EXPECT_EQ(form.clicks, (std::array<int, 3>{0, 2, 1}));
  EXPECT_EQ(form.counters(1).Caption(), u"2");
  EXPECT_EQ(form.counters.Count(), 3);
  EXPECT_THROW(form.counters(3), std::out_of_range);
}

TEST_F(DemoTest, LaterControlsAreDrawnOverEarlierOnes) {
  const driver::Rect front = driver::RectInForm(form.frontSquare);
  const driver::Rect back = driver::RectInForm(form.backSquare);
  // Without an overlap its centre would mean nothing, and the drawing order could not be told from
  // one pixel.
  ASSERT_TRUE(front.intersects(back));
  const driver::Point overlap = front.intersected(back).center();
  EXPECT_EQ(driver::PixelAt(form, overlap.x, overlap.y), demo_form::kFrontSquare);
  // The front square starts 30 pixels further right and down, so this corner of the back one is
  // uncovered whatever the order.
  EXPECT_EQ(driver::PixelAt(form, back.x + 2, back.y + 2), demo_form::kBackSquare);

  // The rule crosses the heading, drawn after it.
  const driver::Rect heading = driver::RectInForm(form.heading);
  const driver::Rect rule = driver::RectInForm(form.rule);
  EXPECT_EQ(driver::PixelAt(form, heading.x + 40, rule.y), demo_form::kRuleColor);
  EXPECT_EQ(driver::PixelAt(form, heading.right() - 2, heading.y + 2), demo_form::kHeadingBack);

  // The order can also change at run time: the same pixel now takes the other square's colour.
  form.backSquare.BringToFront();
  EXPECT_EQ(driver::PixelAt(form, overlap.x, overlap.y), demo_form::kBackSquare);
}

TEST_F(DemoTest, AFrameClipsWhatReachesBeyondIt) {
  platform::Label& counter = form.counters(0);
  counter.setBackStyle(platform::Back::Opaque);
  counter.setBackColor(platform::rgb(255, 0, 255));
  // The counter now runs from pixel row 20 to 80 of the bar, which is only 40 rows high.
  counter.setTop(300);
  counter.setHeight(900);  // reaches 600 twips below the bar
  const driver::Rect bar = driver::RectInForm(form.bar);
  const int x = driver::RectInForm(counter).center().x;
  EXPECT_EQ(driver::PixelAt(form, x, bar.bottom() - 1), platform::rgb(255, 0, 255));
  EXPECT_NE(driver::PixelAt(form, x, bar.bottom() + 3), platform::rgb(255, 0, 255));
}

TEST_F(DemoTest, ResizeLaysTheWindowOutAgain) {
  const float before = form.text.Width();
  form.setClientSize(9000, 6000);
  // Margins and squares keep their sizes, so the text box takes the whole 1800 twips the window
  // gained.
  EXPECT_EQ(form.text.Width(), before + 1800);
  EXPECT_EQ(form.bar.Width(), 9000);
  EXPECT_EQ(form.frontSquare.Left() + form.frontSquare.Width(), 9000 - 120);
}

}  // namespace
