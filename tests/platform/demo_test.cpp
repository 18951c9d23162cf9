// The demonstration window: its handlers run from its events, its control
// array tells them apart, later controls are drawn over earlier ones, and
// containers clip their children.
#include <gtest/gtest.h>

#include "demo_form.h"
#include "gui_test.h"
#include "platform/application.h"

namespace {

using demo::DemoForm;

QRgb ToQRgb(platform::Color color) {
  return qRgb(platform::redOf(color), platform::greenOf(color), platform::blueOf(color));
}

class DemoTest : public testing::Test {
 protected:
  void SetUp() override { form.Show(); }
  void TearDown() override {
    form.Unload();
    EXPECT_TRUE(testsupport::waitForUnloadedForms());
  }
  DemoForm& form = platform::NewForm<DemoForm>();
};

TEST_F(DemoTest, LoadAndChangeHandlersRan) {
  EXPECT_EQ(form.text.Text(), u"Escribe aquí.");
  EXPECT_EQ(form.heading.Caption(), u"13 caracteres");
  testsupport::typeText(form.text, u"ñ\r");
  EXPECT_EQ(form.heading.Caption(), u"16 caracteres");
  EXPECT_TRUE(testsupport::waitUntil([&] { return form.blinks == 5; }));
  EXPECT_FALSE(form.blink.Enabled());
}

TEST_F(DemoTest, EachElementOfTheControlArrayReportsItsIndex) {
  testsupport::click(form.counters(1));
  testsupport::click(form.counters(1));
  testsupport::click(form.counters(2));
  EXPECT_EQ(form.clicks, (std::array<int, 3>{0, 2, 1}));
  EXPECT_EQ(form.counters(1).Caption(), u"2");
  EXPECT_EQ(form.counters.Count(), 3);
  EXPECT_THROW(form.counters(3), std::out_of_range);
}

TEST_F(DemoTest, LaterControlsAreDrawnOverEarlierOnes) {
  const QRect front = testsupport::rectInForm(form.frontSquare);
  const QRect back = testsupport::rectInForm(form.backSquare);
  ASSERT_TRUE(front.intersects(back));
  const QPoint overlap = front.intersected(back).center();
  EXPECT_EQ(testsupport::pixelAt(form, overlap.x(), overlap.y()), ToQRgb(demo::kFrontSquare));
  EXPECT_EQ(testsupport::pixelAt(form, back.x() + 2, back.y() + 2), ToQRgb(demo::kBackSquare));

  // The rule crosses the heading, drawn after it.
  const QRect heading = testsupport::rectInForm(form.heading);
  const QRect rule = testsupport::widgetOf(form.rule)->geometry();
  EXPECT_EQ(testsupport::pixelAt(form, heading.x() + 40, rule.y()), ToQRgb(demo::kRuleColor));
  EXPECT_EQ(testsupport::pixelAt(form, heading.right() - 2, heading.y() + 2),
            ToQRgb(demo::kHeadingBack));

  form.backSquare.BringToFront();
  EXPECT_EQ(testsupport::pixelAt(form, overlap.x(), overlap.y()), ToQRgb(demo::kBackSquare));
}

TEST_F(DemoTest, AFrameClipsWhatReachesBeyondIt) {
  platform::Label& counter = form.counters(0);
  counter.setBackStyle(platform::Back::Opaque);
  counter.setBackColor(platform::rgb(255, 0, 255));
  counter.setTop(300);
  counter.setHeight(900);  // reaches 600 twips below the bar
  const QRect bar = testsupport::rectInForm(form.bar);
  const int x = testsupport::rectInForm(counter).center().x();
  EXPECT_EQ(testsupport::pixelAt(form, x, bar.bottom() - 1), qRgb(255, 0, 255));
  EXPECT_NE(testsupport::pixelAt(form, x, bar.bottom() + 3), qRgb(255, 0, 255));
}

TEST_F(DemoTest, ResizeLaysTheWindowOutAgain) {
  const float before = form.text.Width();
  form.setClientSize(9000, 6000);
  EXPECT_EQ(form.text.Width(), before + 1800);
  EXPECT_EQ(form.bar.Width(), 9000);
  EXPECT_EQ(form.frontSquare.Left() + form.frontSquare.Width(), 9000 - 120);
}

}  // namespace
