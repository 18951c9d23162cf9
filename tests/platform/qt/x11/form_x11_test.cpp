// Forms under a real window manager (openbox): the outer size is the client
// size plus the nominal frame, whatever openbox draws, StartUpPosition centres the frame on the
// screen, a borderless form has no frame, ShowInTaskbar false keeps it off the taskbar, and the
// window manager's minimising reaches WindowState and Resize.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "driver.h"
#include "form_fixture.h"
#include "platform/application.h"
#include "platform/form.h"
#include "x_window.h"

namespace {

using platform::Border;
using platform::Form;

class Plain : public Form {
 public:
  Plain() {
    setClientSize(6000, 4500);
    onResize = [this] {
      ++resizes;
      outerSeen = {Width(), Height()};
      if (resizes == 1) firstOuterSeen = outerSeen;
    };
  }
  int resizes = 0;
  std::pair<platform::Twips, platform::Twips> outerSeen;
  std::pair<platform::Twips, platform::Twips> firstOuterSeen;
};

// The frame a sizable form's outer size counts, in twips.
constexpr platform::Twips kFrameWidth = 240;
constexpr platform::Twips kFrameHeight = 585;

// Qt's frame geometry is the client area and the frame the window manager
// drew, and the last Resize saw the form's outer size.
bool KnowsItsFrame(Plain& form) {
  const std::vector<long> extents = x_window::FrameExtents(form);
  if (extents.size() != 4) return false;
  const driver::Rect outer = driver::OuterFrame(form);
  const driver::Rect client = driver::ClientArea(form);
  return outer.width == client.width + extents[0] + extents[1] &&
         outer.height == client.height + extents[2] + extents[3] &&
         form.outerSeen == std::pair(form.Width(), form.Height());
}

class FormX11Test : public driver::FormsTest {
 protected:
  // Shows the form and waits until the window manager has framed it.
  Plain& ShowFramed(Border border, bool inTaskbar = true) {
    auto& form = platform::NewForm<Plain>();
    form.setBorderStyle(border);
    form.setShowInTaskbar(inTaskbar);
    form.setStartUpPosition(platform::StartPosition::CenterScreen);
    form.Show();
    EXPECT_TRUE(driver::WaitUntil([&] { return x_window::FrameExtents(form).size() == 4; }))
        << "the window manager did not frame the window";
    EXPECT_TRUE(driver::WaitUntil([&] { return KnowsItsFrame(form); }))
        << "the form never learnt the frame the window manager drew";
    return form;
  }
};

bool Has(const std::vector<std::string>& states, const char* state) {
  return std::find(states.begin(), states.end(), state) != states.end();
}

// openbox draws a thinner frame than the nominal one; the outer size counts
// the nominal one all the same, and setting it sets the client area.
TEST_F(FormX11Test, OuterSizeIsTheClientPlusTheNominalFrameAndSettingItSetsTheClient) {
  Plain& form = ShowFramed(Border::Sizable);
  const std::vector<long> extents = x_window::FrameExtents(form);
  ASSERT_EQ(extents.size(), 4u);
  EXPECT_GT(extents[2], 0) << "no title bar";
  EXPECT_NE(15 * (extents[0] + extents[1]), kFrameWidth) << "openbox drew the nominal frame";
  EXPECT_EQ(form.Width(), 6000 + kFrameWidth);
  EXPECT_EQ(form.Height(), 4500 + kFrameHeight);

  form.setWidth(9000.5f);
  form.setHeight(7000);
  ASSERT_TRUE(driver::WaitUntil([&] { return driver::ClientArea(form).width == 584; }));
  EXPECT_TRUE(driver::WaitUntil([&] { return driver::ClientArea(form).height == 428; }));
  EXPECT_EQ(driver::OuterFrame(form).width, 584 + extents[0] + extents[1]);
  EXPECT_EQ(form.Width(), 9000.5f) << "the set value reads back while the window keeps it";
  EXPECT_EQ(form.Height(), 7000);
  EXPECT_EQ(form.ClientWidth(), 9000.5f - kFrameWidth);
  EXPECT_EQ(form.ClientHeight(), 7000 - kFrameHeight);
}

// The window manager frames the window after it is shown; the outer size
// does not wait for it, and framing alone raises no Resize.
TEST_F(FormX11Test, TheFirstResizeSeesTheOuterSizeAndFramingRaisesNoOther) {
  Plain& form = ShowFramed(Border::Sizable);
  EXPECT_EQ(form.firstOuterSeen, std::make_pair(6000 + kFrameWidth, 4500 + kFrameHeight));
  EXPECT_EQ(form.resizes, 1);
}

TEST_F(FormX11Test, CentredOnTheScreenFrameIncluded) {
  Plain& form = ShowFramed(Border::Sizable);
  const driver::Rect screen = driver::WorkArea();
  const driver::Rect frame = driver::OuterFrame(form);
  EXPECT_LE(std::abs(frame.center().x - screen.center().x), 1) << frame;
  EXPECT_LE(std::abs(frame.center().y - screen.center().y), 1) << frame;
}

TEST_F(FormX11Test, BorderlessOffTheTaskbarHasNoFrame) {
  Plain& form = ShowFramed(Border::None, false);
  EXPECT_EQ(x_window::FrameExtents(form), (std::vector<long>{0, 0, 0, 0}));
  EXPECT_TRUE(Has(x_window::States(form), "_NET_WM_STATE_SKIP_TASKBAR"));
  EXPECT_EQ(form.Width(), form.ClientWidth());
  EXPECT_EQ(form.Height(), form.ClientHeight());
}

TEST_F(FormX11Test, TaskbarFormsAreNotSkipped) {
  Plain& form = ShowFramed(Border::Sizable, true);
  EXPECT_FALSE(Has(x_window::States(form), "_NET_WM_STATE_SKIP_TASKBAR"));
}

TEST_F(FormX11Test, MinimisedByTheWindowManagerReadsAsStateOneAndResizes) {
  Plain& form = ShowFramed(Border::Sizable);
  const int before = form.resizes;
  x_window::Capture("xdotool windowminimize " + x_window::Id(form));
  ASSERT_TRUE(driver::WaitUntil([&] { return form.WindowState() == platform::State::Minimized; }));
  EXPECT_GT(form.resizes, before);
  EXPECT_TRUE(Has(x_window::States(form), "_NET_WM_STATE_HIDDEN"));

  const int minimised = form.resizes;
  form.setWindowState(platform::State::Normal);
  form.Show();
  ASSERT_TRUE(driver::WaitUntil([&] { return form.WindowState() == platform::State::Normal; }));
  EXPECT_GT(form.resizes, minimised);
}

TEST_F(FormX11Test, ResizedFromOutsideItRaisesResizeAndReadsTheNewSize) {
  Plain& form = ShowFramed(Border::Sizable);
  const int before = form.resizes;
  x_window::Capture("xdotool windowsize " + x_window::Id(form) + " 700 500");
  ASSERT_TRUE(driver::WaitUntil([&] { return form.ClientWidth() == 700 * 15; }));
  EXPECT_TRUE(driver::WaitUntil([&] { return form.ClientHeight() == 500 * 15; }));
  EXPECT_GT(form.resizes, before);
  EXPECT_EQ(form.Width(), 700 * 15 + kFrameWidth);
  EXPECT_EQ(form.Height(), 500 * 15 + kFrameHeight);
}

// A title of more than 16 MB of UTF-8 would break the X connection and end
// the program: the caption keeps it all, the title bar gets a capped part.
TEST_F(FormX11Test, AHugeCaptionKeepsTheConnection) {
  Plain& form = ShowFramed(Border::Sizable);
  const std::u16string huge = u"ZURUVAR | " + std::u16string(9'000'000, u'ñ');  // 18 MB as UTF-8
  form.setCaption(huge);
  EXPECT_TRUE(form.Caption() == huge);
  std::string name;
  EXPECT_TRUE(driver::WaitUntil([&] {
    name = x_window::Capture("xprop -id " + x_window::Id(form) + " _NET_WM_NAME");
    return name.find("ZURUVAR | ñññ") != std::string::npos;
  })) << name.substr(0, 80);
  EXPECT_LT(name.size(), 20'000u);
  // Still connected: a new window is framed as usual.
  Plain& second = ShowFramed(Border::Sizable);
  EXPECT_EQ(x_window::FrameExtents(second).size(), 4u);
}

}  // namespace
