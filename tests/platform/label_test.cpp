// Labels: mouse events in their order, captions that wrap or size the label,
// painting of the back, the tooltip, and what a screen reader finds.
#include "platform/label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "driver.h"
#include "form_fixture.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/frame.h"

namespace {

using platform::Back;
using platform::MouseButton;
using platform::rgb;

// A form with one label whose mouse handlers append short codes to a shared string, so a test can
// compare what was raised and in which order: a left click reads "DlUlC", a right click "DrUr".
class LabelForm : public platform::Form {
 public:
  LabelForm() {
    setClientSize(6000, 3000);
    // The blue has a green part of 0, which the ink helpers below would count as ink, so the tests
    // that measure ink first give the label an opaque white back.
    setBackColor(rgb(0, 0, 255));
    lbl.Move(300, 300, 1500, 450);
    lbl.setCaption(u"Limpiar");
    lbl.onMouseDown = [this](const platform::MouseEvent& e) { events += "D" + Button(e); };
    lbl.onMouseUp = [this](const platform::MouseEvent& e) { events += "U" + Button(e); };
    lbl.onClick = [this] { events += "C"; };
    // Together with the Click handler above, this makes screen readers find a button; either one
    // alone leaves static text.
    lbl.setActsAsButton(true);
  }
  static std::string Button(const platform::MouseEvent& e) {
    return e.button == MouseButton::Left ? "l" : e.button == MouseButton::Right ? "r" : "m";
  }
  platform::Label lbl{*this};
  std::string events;
};

class LabelTest : public driver::ShownForm<LabelForm> {
 protected:
  // Bound to the form of the base class, which is built before this member.
  platform::Label& lbl = form.lbl;
};

TEST_F(LabelTest, PressAndReleaseRaiseDownUpThenClick) {
  struct Case {
    const char* name;
    std::function<void(platform::Label&)> act;
    std::string events;
  };
  const Case cases[] = {
      {"left click", [](auto& l) { driver::Click(l); }, "DlUlC"},
      {"right click: no Click", [](auto& l) { driver::Click(l, MouseButton::Right); }, "DrUr"},
      {"middle click", [](auto& l) { driver::Click(l, MouseButton::Middle); }, "DmUm"},
      {"press alone", [](auto& l) { driver::Press(l); }, "Dl"},
      {"double click: the second press raises nothing", [](auto& l) { driver::DoubleClick(l); },
       "DlUlC"},
  };
  for (const Case& c : cases) {
    // The cases share one label and one string, so what the last case left must go first.
    form.events.clear();
    c.act(lbl);
    EXPECT_EQ(form.events, c.events) << c.name;
    // The press alone leaves the button held; letting it go here makes the double click that
    // follows start from a released button. The "Ul" this adds is cleared on the next round.
    if (c.events == "Dl") driver::Release(lbl);
  }
}

TEST_F(LabelTest, MouseEventCarriesPositionInTwipsAndShiftKeys) {
  platform::MouseEvent seen;
  // Replaces the form's own handler, so this press adds nothing to the events string.
  lbl.onMouseDown = [&](const platform::MouseEvent& e) { seen = e; };
  driver::PressAt(lbl, {10, 4}, MouseButton::Left,
                  platform::ShiftMask::Shift | platform::ShiftMask::Ctrl);
  // At 15 twips to the pixel, 10 and 4 pixels become 150 and 60; the label's own place at 300, 300
  // is not added.
  EXPECT_EQ(seen.x, 150);
  EXPECT_EQ(seen.y, 60);
  EXPECT_EQ(seen.shift, platform::ShiftMask::Shift | platform::ShiftMask::Ctrl);
  driver::Release(lbl);
}

TEST_F(LabelTest, AutoSizeTakesTheCaptionsSizeAndOffKeepsTheSetOne) {
  lbl.setAutoSize(true);
  lbl.setCaption(u"un texto bastante largo");
  const float wide = lbl.Width();
  EXPECT_GT(wide, 1500);
  // A width taken from the caption is a whole number of pixels, so the pixels times 15 must equal
  // it exactly.
  EXPECT_EQ(driver::RectInForm(lbl).width * 15, wide);
  lbl.setCaption(u"x");
  EXPECT_LT(lbl.Width(), wide);
  lbl.setAutoSize(false);
  // 1234.5 twips are 82.3 pixels, so an equal reading shows that the set value is kept, not one
  // worked back from pixels. The caption set next is the one that needed more than 1500 under auto
  // size.
  lbl.setWidth(1234.5f);
  lbl.setCaption(u"un texto bastante largo");
  EXPECT_EQ(lbl.Width(), 1234.5f);
}

// The rows of the label that hold ink, in runs: one run per line of text.
int LinesOfInk(const LabelForm& form, const platform::Label& label) {
  const driver::Image shown = driver::Region(form, driver::RectInForm(label));
  int lines = 0;
  bool inLine = false;
  for (int y = 0; y < shown.height; ++y) {
    bool ink = false;
    for (int x = 0; x < shown.width && !ink; ++x) ink = platform::greenOf(shown.at(x, y)) < 128;
    // Counts only the step from a blank row to an inked one: ink in rows 5 to 12 and 20 to 27
    // gives 2. A glyph with a blank row inside it would count twice, which digits don't have.
    if (ink && !inLine) ++lines;
    inLine = ink;
  }
  return lines;
}

TEST_F(LabelTest, AutoSizeOffWrapsAtBlanksOneDigitPerLineInANarrowLabel) {
  // The ruler beside the text: 255 twips wide, one digit between blanks.
  lbl.setFont({u"Calibri", 14.25f, false});
  lbl.setAutoSize(false);
  lbl.setBackStyle(Back::Opaque);
  lbl.setBackColor(rgb(255, 255, 255));
  lbl.setForeColor(rgb(0, 0, 0));
  // 255 twips are 17 pixels, too narrow for two digits with a blank between them; 3000 are 200
  // pixels, about 33 for each of the six lines.
  lbl.Move(0, 0, 255, 3000);
  lbl.setCaption(u"1 2 3 4 5 6 ");
  EXPECT_EQ(LinesOfInk(form, lbl), 6);
  lbl.setCaption(u"1");
  EXPECT_EQ(LinesOfInk(form, lbl), 1);
}

TEST_F(LabelTest, OpaqueBackPaintsBackColorAndTransparentShowsTheForm) {
  // With no caption, the pixel sampled below can only be back or form, never text.
  lbl.setCaption(u"");
  lbl.setBackColor(rgb(255, 0, 0));
  const driver::Rect at = driver::RectInForm(lbl);
  lbl.setBackStyle(Back::Opaque);
  EXPECT_EQ(driver::PixelAt(form, at.x + 2, at.y + 2), rgb(255, 0, 0));
  lbl.setBackStyle(Back::Transparent);
  // BackColor is still red here; the transparent style alone lets the form's blue through.
  EXPECT_EQ(driver::PixelAt(form, at.x + 2, at.y + 2), rgb(0, 0, 255));
}

// The columns where the caption's ink lies, as a share of the label's width.
std::pair<double, double> InkSpan(const LabelForm& form, const platform::Label& label) {
  const driver::Image shown = driver::Region(form, driver::RectInForm(label));
  // Both start beyond the opposite edge, so the first inked pixel sets them both. In a label 100
  // pixels wide, ink in columns 40 to 59 gives 0.4 and 0.59; with no ink they stay 1 and just
  // under 0.
  int first = shown.width;
  int last = -1;
  for (int x = 0; x < shown.width; ++x)
    for (int y = 0; y < shown.height; ++y)
      if (platform::greenOf(shown.at(x, y)) < 128) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {double(first) / shown.width, double(last) / shown.width};
}

TEST_F(LabelTest, AlignmentPlacesTheCaptionAndSingleBorderFramesIt) {
  lbl.setBackStyle(Back::Opaque);
  lbl.setBackColor(rgb(255, 255, 255));
  lbl.setForeColor(rgb(0, 0, 0));
  lbl.setCaption(u"ab");
  struct Case {
    const char* name;
    platform::Align align;
    double from, to;  // where the ink must lie
  };
  // The ranges overlap a little because the caption has a width of its own; each still leaves out
  // the place where another alignment would put it.
  const Case cases[] = {
      {"left", platform::Align::Left, 0.0, 0.35},
      {"centre", platform::Align::Center, 0.3, 0.7},
      {"right", platform::Align::Right, 0.65, 1.0},
  };
  for (const Case& c : cases) {
    lbl.setAlignment(c.align);
    const auto [first, last] = InkSpan(form, lbl);
    EXPECT_GE(first, c.from) << c.name;
    EXPECT_LE(last, c.to) << c.name;
  }
  const driver::Rect at = driver::RectInForm(lbl);
  // The last case left the caption at the right, so the left edge is bare back colour until the
  // border is drawn.
  EXPECT_EQ(driver::PixelAt(form, at.x, at.center().y), rgb(255, 255, 255));
  lbl.setBorderStyle(platform::Border::Single);
  EXPECT_EQ(driver::PixelAt(form, at.x, at.center().y), rgb(0, 0, 0));
  EXPECT_EQ(driver::PixelAt(form, at.center().x, at.bottom()), rgb(0, 0, 0));
}

// As the toolbar's buttons: light text on a dark bar, transparent or opaque.
TEST_F(LabelTest, SingleBorderIsDrawnInTheCaptionsColour) {
  lbl.setBorderStyle(platform::Border::Single);
  lbl.setBackColor(rgb(64, 64, 64));
  const driver::Rect at = driver::RectInForm(lbl);
  for (const Back style : {Back::Transparent, Back::Opaque}) {
    lbl.setBackStyle(style);
    // The border style was set once, before these colours, so the edges must follow each later
    // change of ForeColor. The second colour has three different parts, so swapped channels would
    // show, as they would not in the grey.
    for (const platform::Color fore : {rgb(224, 224, 224), rgb(200, 40, 10)}) {
      lbl.setForeColor(fore);
      EXPECT_EQ(driver::PixelAt(form, at.x, at.center().y), fore) << "left edge";
      EXPECT_EQ(driver::PixelAt(form, at.right(), at.center().y), fore) << "right edge";
      EXPECT_EQ(driver::PixelAt(form, at.center().x, at.y), fore) << "top edge";
      EXPECT_EQ(driver::PixelAt(form, at.center().x, at.bottom()), fore) << "bottom edge";
    }
  }
}

TEST_F(LabelTest, ToolTipShowsItsTextAndAnEmptyOneShowsNoneNotEvenItsContainers) {
  // Declared before the label it holds, so the label is destroyed first.
  platform::Frame holder(form);
  holder.Move(0, 1500, 3000, 900);
  holder.setToolTipText(u"del marco");
  platform::Label inner(holder);
  inner.Move(150, 150, 1500, 450);
  inner.setCaption(u"Limpiar");
  // The blanks at both ends are part of the text and must survive both in the property and on
  // screen.
  inner.setToolTipText(u" Borrar todo el texto. ");
  EXPECT_EQ(inner.ToolTipText(), u" Borrar todo el texto. ");
  EXPECT_EQ(driver::ToolTipShown(inner), u" Borrar todo el texto. ");
  inner.setToolTipText(u"");
  EXPECT_EQ(driver::ToolTipShown(inner), u"");
  // The frame still has its own text, so the empty result above was not for want of one to fall
  // back on.
  EXPECT_EQ(driver::ToolTipShown(holder), u"del marco");
}

// What a screen reader finds: the caption as the name; a label made a button,
// with a Click handler, is a button whose press action clicks it.
TEST_F(LabelTest, ScreenReadersSeeCaptionsAndClickableLabelsAsButtons) {
  platform::Label plain(form);
  plain.Move(300, 1200, 1500, 450);
  plain.setCaption(u"CARACTERES");
  EXPECT_EQ(driver::AccessibleName(plain), u"CARACTERES");
  EXPECT_EQ(driver::AccessibleRole(plain), driver::Role::StaticText);
  EXPECT_FALSE(driver::PressAsScreenReader(plain)) << "a label without Click has no press";

  EXPECT_EQ(driver::AccessibleRole(lbl), driver::Role::Button);
  EXPECT_EQ(driver::AccessibleName(lbl), u"Limpiar");
  form.events.clear();
  ASSERT_TRUE(driver::PressAsScreenReader(lbl));
  // The press action raises Click alone, with no mouse down or up around it.
  EXPECT_EQ(form.events, "C");

  platform::Label handled(form);
  handled.Move(300, 1800, 1500, 450);
  handled.onClick = [this] { form.events += "H"; };
  EXPECT_EQ(driver::AccessibleRole(handled), driver::Role::StaticText)
      << "a Click handler alone does not make a button";
  EXPECT_FALSE(driver::PressAsScreenReader(handled));

  // The label still acts as a button by its setting; losing the handler is enough to turn it back
  // into static text.
  lbl.onClick = nullptr;
  EXPECT_EQ(driver::AccessibleRole(lbl), driver::Role::StaticText) << "an emptied handler is none";
  EXPECT_FALSE(driver::PressAsScreenReader(lbl));
  // This "C" is from the first press: neither refused press ran a handler, or an "H" or a second
  // "C" would follow.
  EXPECT_EQ(form.events, "C");
}

}  // namespace
