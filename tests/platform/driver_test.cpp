// The test driver's words do on this backend what a user's keys, pastes and
// clicks do: each key edits a text box as on a keyboard, a paste arrives
// whole, and the open modal box can be read and closed with its default
// button. Written through driver.h only, as the contract tests are.
#include "driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "platform/about_box.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/text_box.h"

namespace {

using driver::Key;
constexpr platform::ShiftMask kCtrl = platform::ShiftMask::Ctrl;
constexpr platform::ShiftMask kShift = platform::ShiftMask::Shift;

class Editor : public platform::Form {
 public:
  Editor() {
    setClientSize(6000, 4500);
    box.Move(0, 0, 6000, 3000);
    about.Move(0, 3300, 1500, 400);
    about.setCaption(u"Acerca");
    // ShellAbout returns only once its box has closed, so returned stays false for as long as the
    // box is open.
    about.onClick = [this] {
      platform::ShellAbout(hWnd(), platform::ToAnsi(u"Zuruvar"),
                           platform::ToAnsi(u"Zudeviv's Programs\r\nZuruvar: Versión 3.1"), Icon());
      returned = true;
    };
  }
  platform::TextBox box{*this};
  platform::Label about{*this};
  bool returned = false;
};

class DriverTest : public driver::ShownForm<Editor> {
 protected:
  // The base's own set-up runs first; each test then starts with the focus in the text box.
  void SetUp() override {
    ShownForm::SetUp();
    form.box.SetFocus();
  }
};

TEST_F(DriverTest, EachKeyEditsTheBoxAsOnAKeyboard) {
  struct Stroke {
    Key key;
    // A stroke without modifiers gives the small letter, so the cases name Shift only where they
    // want a capital or a selection.
    platform::ShiftMask modifiers = platform::ShiftMask::None;
  };
  struct Case {
    const char* name;
    std::u16string typed;  // first, with the cursor left at its end
    std::vector<Stroke> strokes;
    std::u16string text;
  };
  // Each case starts with the cursor after the last typed character. With "ab" over "cd", Up keeps
  // the column and lands after the b, so X gives "abx"; Up and then Down comes back to the end,
  // giving "cdx". In the End case, an End that did nothing would leave the cursor after the a and
  // give "axbcd".
  const Case cases[] = {
      {"letters", u"", {{Key::H}, {Key::O}, {Key::L}, {Key::A}}, u"hola"},
      {"Shift makes capitals", u"", {{Key::Z, kShift}, {Key::U}}, u"Zu"},
      {"BackSpace at the end", u"abcd", {{Key::BackSpace}}, u"abc"},
      {"Left, then BackSpace", u"abcd", {{Key::Left}, {Key::BackSpace}}, u"abd"},
      {"Home, then Delete", u"abcd", {{Key::Home}, {Key::Delete}}, u"bcd"},
      {"Home, Right, End, then a letter",
       u"abcd",
       {{Key::Home}, {Key::Right}, {Key::End}, {Key::X}},
       u"abcdx"},
      {"Shift+Left selects, a letter replaces it",
       u"abcd",
       {{Key::Left, kShift}, {Key::Z}},
       u"abcz"},
      {"Ctrl+A selects all, Delete empties", u"ab\r\ncd", {{Key::A, kCtrl}, {Key::Delete}}, u""},
      {"Up goes to the line above", u"ab\r\ncd", {{Key::Up}, {Key::X}}, u"abx\r\ncd"},
      {"Down goes to the line below",
       u"ab\r\ncd",
       {{Key::Up}, {Key::Down}, {Key::X}},
       u"ab\r\ncdx"},
      {"Return breaks the line", u"ab", {{Key::Return}, {Key::C}}, u"ab\r\nc"},
      {"Escape leaves the text alone", u"ab", {{Key::Escape}}, u"ab"},
  };
  for (const Case& c : cases) {
    // All cases share one form, so the text of the case before has to go first.
    form.box.setText(u"");
    driver::TypeText(form.box, c.typed);
    for (const Stroke& stroke : c.strokes) driver::TypeKey(form.box, stroke.key, stroke.modifiers);
    EXPECT_EQ(form.box.Text(), c.text) << c.name;
  }
}

TEST_F(DriverTest, APasteArrivesWholeWithItsBreaksAsCrLf) {
  form.box.setText(u"");
  // The two kinds of break are mixed on purpose: the lone LF must gain a CR, and the CR LF must
  // not be doubled.
  driver::Paste(form.box, u"uno\ndos\r\ntres");
  EXPECT_EQ(form.box.Text(), u"uno\r\ndos\r\ntres");
}

TEST_F(DriverTest, TheOpenModalBoxIsReadAndClosedWithItsDefaultButton) {
  std::optional<driver::ModalBox> seen;
  bool pressed = false;
  // This has to be queued before the click, because the click does not return until the box is
  // closed; the callback runs from inside the box's loop and closes it.
  driver::RunSoon([&] {
    ASSERT_TRUE(driver::WaitUntil([&] { return (seen = driver::OpenModalBox()).has_value(); }));
    EXPECT_FALSE(form.returned);
    pressed = driver::PressDefaultButton();
  });
  EXPECT_FALSE(driver::OpenModalBox().has_value());
  driver::Click(form.about);
  // The assertion inside the callback leaves only the callback, so the test checks again here
  // before it reads from seen.
  ASSERT_TRUE(seen.has_value()) << "no modal box opened";
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(form.returned) << "the default button did not close the box";
  EXPECT_FALSE(driver::OpenModalBox().has_value());
  EXPECT_EQ(seen->title, u"Acerca de Zuruvar");
  EXPECT_EQ(seen->defaultButton, u"Aceptar");
  // Looks for a part within any of the box's texts, so neither their number nor how the box
  // divides them into lines matters.
  const auto shows = [&](const std::u16string& part) {
    return std::any_of(seen->texts.begin(), seen->texts.end(), [&](const std::u16string& text) {
      return text.find(part) != std::u16string::npos;
    });
  };
  EXPECT_TRUE(shows(u"Zudeviv's Programs"));
  EXPECT_TRUE(shows(u"Zuruvar: Versión 3.1"));
  // With no box open, pressing must report false, so the true stored in pressed does mean that a
  // button was there.
  EXPECT_FALSE(driver::PressDefaultButton()) << "pressed a button of no box";
}

// A screenshot is the whole client area as pixelAt reads it.
TEST_F(DriverTest, AScreenshotIsTheClientAreaAsPainted) {
  // A colour unlike the text box's white, so the two points looked at cannot be mistaken for each
  // other.
  form.setBackColor(platform::rgb(0, 107, 215));
  const driver::Image shot = driver::Screenshot(form);
  const driver::Rect client = driver::ClientArea(form);
  // The sizes must match before pixels are compared, since the points are worked out from the
  // client area and then looked up in the image.
  ASSERT_EQ(shot.width, client.width);
  ASSERT_EQ(shot.height, client.height);
  const driver::Point box = driver::RectInForm(form.box).center();
  // The client area is 400 by 300 pixels, so this is 200,298: the text box ends at row 200 and the
  // label at about row 247.
  const driver::Point below{client.width / 2, client.height - 2};  // clear of every control
  for (const driver::Point at : {box, below})
    EXPECT_EQ(shot.at(at.x, at.y), driver::PixelAt(form, at.x, at.y)) << at;
  EXPECT_EQ(shot.at(below.x, below.y), platform::rgb(0, 107, 215));
  EXPECT_EQ(shot.at(box.x, box.y), platform::rgb(255, 255, 255)) << "the text box";
}

}  // namespace
