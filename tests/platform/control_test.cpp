// Geometry of controls: values read back exactly as set, the widget sits at
// the nearest pixels, negative positions are fine and negative sizes are
// refused without changing anything. Lines and shapes paint where they are.
#include <gtest/gtest.h>

#include <limits>

#include "driver.h"
#include "form_fixture.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/frame.h"
#include "platform/label.h"
#include "platform/line.h"
#include "platform/shape.h"

namespace {

using driver::Rect;
using platform::rgb;

// Where a control lies in its container, in pixels.
Rect RectInContainer(const platform::Control& control, const platform::Control& container) {
  // Both rectangles are in the form's pixels, so taking off the container's corner leaves the
  // offset within it: 30 in the form less the frame's 20 gives 10.
  Rect at = driver::RectInForm(control);
  const Rect outer = driver::RectInForm(container);
  at.x -= outer.x;
  at.y -= outer.y;
  return at;
}

// A white form holding a white frame, which holds a second white frame, so a pixel that no label,
// shape or line paints reads white where the tests look. Members are declared container first,
// because each one is handed its container in its initialiser.
class Board : public platform::Form {
 public:
  Board() {
    setClientSize(6000, 4500);
    setBackColor(rgb(255, 255, 255));
    frame.Move(300, 300, 4500, 3000);
    frame.setBackColor(rgb(255, 255, 255));
    inner.Move(1500, 750, 1500, 1500);  // clear of what the other tests paint
    inner.setBackColor(rgb(255, 255, 255));
    innerShape.Move(150, 150, 3000, 300);  // runs past the inner frame's right edge
    innerShape.setBackColor(rgb(0, 107, 215));
    innerShape.setBorderColor(rgb(0, 107, 215));
    innerShape.setBackStyle(platform::Back::Opaque);
  }
  platform::Frame frame{*this};
  platform::Label label{frame};
  platform::Shape shape{frame};
  platform::Line line{frame};
  platform::Frame inner{frame};
  platform::Shape innerShape{inner};
};

class ControlTest : public driver::ShownForm<Board> {
 protected:
};

TEST_F(ControlTest, GeometryReadsBackAsSetAndSitsAtTheNearestPixels) {
  struct Case {
    const char* name;
    float left, top, width, height;
    Rect pixels;
  };
  // A pixel is 15 twips here, and halves round away from zero: 7.5 gives 1, 22.5 gives 2 and -7.5
  // gives -1, while -200 is -13.3 pixels and gives -13. A size is rounded on its own, not from the
  // far edge: 1000.5 twips is 66.7 pixels and gives 67, where the rounded right edge, 67, less the
  // rounded left, 1, would give 66.
  const Case cases[] = {
      {"whole pixels", 150, 300, 1500, 450, Rect{10, 20, 100, 30}},
      {"half twips", 7.5f, 22.5f, 1000.5f, 15.5f, Rect{1, 2, 67, 1}},
      {"negative position", -200, -7.5f, 600, 0, Rect{-13, -1, 40, 0}},
  };
  for (const Case& c : cases) {
    form.label.Move(c.left, c.top, c.width, c.height);
    EXPECT_EQ(form.label.Left(), c.left) << c.name;
    EXPECT_EQ(form.label.Top(), c.top) << c.name;
    EXPECT_EQ(form.label.Width(), c.width) << c.name;
    EXPECT_EQ(form.label.Height(), c.height) << c.name;
    EXPECT_EQ(RectInContainer(form.label, form.frame), c.pixels) << c.name;
  }
}

TEST_F(ControlTest, RefusedValuesChangeNothing) {
  platform::Label& label = form.label;
  label.Move(150, 300, 1500, 450);
  const Rect before = RectInContainer(label, form.frame);
  // NaN needs a case of its own: it does not compare as below zero, so a check for negative sizes
  // alone would let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(label.setWidth(-1), platform::Error);
  EXPECT_THROW(label.setHeight(-0.5f), platform::Error);
  EXPECT_THROW(label.setWidth(nan), platform::Error);
  EXPECT_THROW(label.setLeft(std::numeric_limits<float>::infinity()), platform::Error);
  // Left, top and width are valid here and differ from the current ones, so a Move that stored
  // them before it reached the bad height would show below as a Left() of 0 instead of 150.
  EXPECT_THROW(label.Move(0, 0, 100, -15), platform::Error) << "one bad size refuses the move";
  EXPECT_EQ(label.Left(), 150);
  EXPECT_EQ(label.Top(), 300);
  EXPECT_EQ(label.Width(), 1500);
  EXPECT_EQ(label.Height(), 450);
  EXPECT_EQ(RectInContainer(label, form.frame), before);
  label.setLeft(-1500);  // fine: off the container's left edge
  EXPECT_EQ(label.Left(), -1500);
}

TEST_F(ControlTest, AOnePixelShapeIsASolidLineOfItsBorderColour) {
  form.shape.Move(600, 300, 15, 600);  // one pixel wide, 40 tall
  form.shape.setBorderColor(rgb(0, 0, 192));
  form.shape.setBackStyle(platform::Back::Transparent);
  const Rect at = driver::RectInForm(form.shape);
  // The loop reads the one column at.x, which is the whole shape only if it is a single pixel
  // wide.
  ASSERT_EQ(at.width, 1);
  // Steps of 13 reach rows 0, 13, 26 and 39 of the 40, so both ends of the line are looked at.
  for (int y = at.y; y <= at.bottom(); y += 13)
    EXPECT_EQ(driver::PixelAt(form, at.x, y), rgb(0, 0, 192)) << "row " << y;
}

TEST_F(ControlTest, ShapeFillsOnlyWhenOpaque) {
  form.shape.Move(600, 300, 600, 600);
  form.shape.setBorderColor(rgb(0, 0, 0));
  form.shape.setBackColor(rgb(0, 107, 215));
  const Rect at = driver::RectInForm(form.shape);
  form.shape.setBackStyle(platform::Back::Opaque);
  EXPECT_EQ(driver::PixelAt(form, at.center().x, at.center().y), rgb(0, 107, 215));
  EXPECT_EQ(driver::PixelAt(form, at.x, at.center().y), rgb(0, 0, 0));
  // The back colour stays set; only the style changes, and the middle must then show the white
  // frame behind the shape.
  form.shape.setBackStyle(platform::Back::Transparent);
  EXPECT_EQ(driver::PixelAt(form, at.center().x, at.center().y), rgb(255, 255, 255));
}

TEST_F(ControlTest, LineEndsReadBackAndItIsPaintedBetweenThem) {
  platform::Line& line = form.line;
  line.setBorderColor(rgb(128, 128, 128));
  line.setX1(240);
  line.setY1(0);
  line.setX2(240);
  // This is 100.03 pixels: the fraction must read back, while the paint ends near row 100. So rows
  // 0, 50 and 99 are grey and row 102 is white.
  line.setY2(1500.5f);
  EXPECT_EQ(line.Y2(), 1500.5f);
  EXPECT_EQ(line.X1(), 240);
  const Rect frame = driver::RectInForm(form.frame);
  for (int y : {0, 50, 99})
    EXPECT_EQ(driver::PixelAt(form, frame.x + 16, frame.y + y), rgb(128, 128, 128)) << "row " << y;
  EXPECT_EQ(driver::PixelAt(form, frame.x + 16, frame.y + 102), rgb(255, 255, 255));
  // The line now ends at row 50, so row 80, grey until now, has to be painted over by the frame.
  line.setY2(750);
  EXPECT_EQ(driver::PixelAt(form, frame.x + 16, frame.y + 80), rgb(255, 255, 255))
      << "the shortened line left its old end behind";
  line.setVisible(false);
  // Row 10 still lies on the shortened line, so only hiding the line can turn it white.
  EXPECT_EQ(driver::PixelAt(form, frame.x + 16, frame.y + 10), rgb(255, 255, 255));
}

// A frame in a frame takes the outer frame as its container: its children
// sit at the sum of the offsets and are clipped to the inner frame.
TEST_F(ControlTest, AFrameInAFramePlacesAndClipsItsChildren) {
  // The outer frame is at pixel 20,20 and the inner one at 100,50 within it, hence 120,70; the
  // shape adds 10,10 more.
  EXPECT_EQ(driver::RectInForm(form.inner), (Rect{120, 70, 100, 100}));
  EXPECT_EQ(driver::RectInForm(form.innerShape).topLeft(), (driver::Point{130, 80}));
  EXPECT_EQ(driver::PixelAt(form, 131, 85), rgb(0, 107, 215));
  // The shape is 200 pixels wide and would run on to column 329, but the inner frame covers only
  // columns 120 to 219.
  EXPECT_EQ(driver::PixelAt(form, 219, 85), rgb(0, 107, 215)) << "inside the inner frame";
  EXPECT_EQ(driver::PixelAt(form, 221, 85), rgb(255, 255, 255)) << "clipped at its edge";
}

}  // namespace
