// Forms under a real window manager (openbox): the outer size includes the
// frame, StartUpPosition centres the frame on the screen, a borderless form
// has no frame, ShowInTaskbar false keeps it off the taskbar, and the window
// manager's minimising reaches WindowState and Resize.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <string>
#include <utility>

#include "gui_test.h"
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
    };
  }
  int resizes = 0;
  std::pair<platform::Twips, platform::Twips> outerSeen;
};

// Qt's outer frame is the client area and the window manager's frame, and
// the last Resize saw that outer size.
bool KnowsItsFrame(Plain& form) {
  const std::vector<long> extents = xwindow::FrameExtents(form);
  if (extents.size() != 4) return false;
  const QRect outer = testsupport::outerFrame(form);
  const QRect client = testsupport::clientArea(form);
  return outer.width() == client.width() + extents[0] + extents[1] &&
         outer.height() == client.height() + extents[2] + extents[3] &&
         form.outerSeen == std::pair(form.Width(), form.Height());
}

class FormX11Test : public testing::Test {
 protected:
  void TearDown() override {
    for (Form* form : platform::Forms()) form->Unload();
    EXPECT_TRUE(testsupport::waitForUnloadedForms());
  }

  // Shows the form and waits until the window manager has framed it.
  Plain& ShowFramed(Border border, bool inTaskbar = true) {
    auto& form = platform::NewForm<Plain>();
    form.setBorderStyle(border);
    form.setShowInTaskbar(inTaskbar);
    form.setStartUpPosition(platform::StartPosition::CenterScreen);
    form.Show();
    EXPECT_TRUE(testsupport::waitUntil([&] { return xwindow::FrameExtents(form).size() == 4; }))
        << "the window manager did not frame the window";
    EXPECT_TRUE(testsupport::waitUntil([&] { return KnowsItsFrame(form); }))
        << "the form never learnt the frame the window manager drew";
    return form;
  }
};

bool Has(const std::vector<std::string>& states, const char* state) {
  return std::find(states.begin(), states.end(), state) != states.end();
}

TEST_F(FormX11Test, OuterSizeIsTheFrameAndSettingItSetsTheFrame) {
  Plain& form = ShowFramed(Border::Sizable);
  const std::vector<long> extents = xwindow::FrameExtents(form);
  ASSERT_EQ(extents.size(), 4u);
  EXPECT_GT(extents[2], 0) << "no title bar";
  EXPECT_EQ(form.Width(), form.ClientWidth() + 15 * (extents[0] + extents[1]));
  EXPECT_EQ(form.Height(), form.ClientHeight() + 15 * (extents[2] + extents[3]));

  form.setWidth(9000.5f);
  form.setHeight(7000);
  ASSERT_TRUE(testsupport::waitUntil([&] { return testsupport::outerFrame(form).width() == 600; }));
  EXPECT_EQ(testsupport::outerFrame(form).height(), 467);
  EXPECT_EQ(form.Width(), 9000.5f) << "the set value reads back while the window keeps it";
  EXPECT_EQ(form.Height(), 7000);
}

// The window manager frames the window after it is shown: the client area
// keeps its size, but the outer size grows, and the last Resize must see it.
TEST_F(FormX11Test, FramingAfterShowRaisesResizeWithTheFramedOuterSize) {
  Plain& form = ShowFramed(Border::Sizable);
  ASSERT_GT(form.Height(), form.ClientHeight());
  EXPECT_EQ(form.outerSeen.first, form.Width());
  EXPECT_EQ(form.outerSeen.second, form.Height());
}

TEST_F(FormX11Test, CentredOnTheScreenFrameIncluded) {
  Plain& form = ShowFramed(Border::Sizable);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect frame = testsupport::outerFrame(form);
  EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1) << frame.x();
  EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1) << frame.y();
}

TEST_F(FormX11Test, BorderlessOffTheTaskbarHasNoFrame) {
  Plain& form = ShowFramed(Border::None, false);
  EXPECT_EQ(xwindow::FrameExtents(form), (std::vector<long>{0, 0, 0, 0}));
  EXPECT_TRUE(Has(xwindow::States(form), "_NET_WM_STATE_SKIP_TASKBAR"));
  EXPECT_EQ(form.Width(), form.ClientWidth());
  EXPECT_EQ(form.Height(), form.ClientHeight());
}

TEST_F(FormX11Test, TaskbarFormsAreNotSkipped) {
  Plain& form = ShowFramed(Border::Sizable, true);
  EXPECT_FALSE(Has(xwindow::States(form), "_NET_WM_STATE_SKIP_TASKBAR"));
}

TEST_F(FormX11Test, MinimisedByTheWindowManagerReadsAsStateOneAndResizes) {
  Plain& form = ShowFramed(Border::Sizable);
  const int before = form.resizes;
  xwindow::Capture("xdotool windowminimize " + xwindow::Id(form));
  ASSERT_TRUE(
      testsupport::waitUntil([&] { return form.WindowState() == platform::State::Minimized; }));
  EXPECT_GT(form.resizes, before);
  EXPECT_TRUE(Has(xwindow::States(form), "_NET_WM_STATE_HIDDEN"));

  const int minimised = form.resizes;
  form.setWindowState(platform::State::Normal);
  form.Show();
  ASSERT_TRUE(
      testsupport::waitUntil([&] { return form.WindowState() == platform::State::Normal; }));
  EXPECT_GT(form.resizes, minimised);
}

TEST_F(FormX11Test, ResizedFromOutsideItRaisesResizeAndReadsTheNewSize) {
  Plain& form = ShowFramed(Border::Sizable);
  const int before = form.resizes;
  xwindow::Capture("xdotool windowsize " + xwindow::Id(form) + " 700 500");
  ASSERT_TRUE(testsupport::waitUntil([&] { return form.ClientWidth() == 700 * 15; }));
  EXPECT_TRUE(testsupport::waitUntil([&] { return form.ClientHeight() == 500 * 15; }));
  EXPECT_GT(form.resizes, before);
  EXPECT_EQ(form.Width(), 15.0f * testsupport::outerFrame(form).width());
}

// A title of more than 16 MB of UTF-8 would break the X connection and end
// the program: the caption keeps it all, the title bar gets a capped part.
TEST_F(FormX11Test, AHugeCaptionKeepsTheConnection) {
  Plain& form = ShowFramed(Border::Sizable);
  const std::u16string huge = u"ZURUVAR | " + std::u16string(9'000'000, u'ñ');  // 18 MB as UTF-8
  form.setCaption(huge);
  EXPECT_TRUE(form.Caption() == huge);
  std::string name;
  EXPECT_TRUE(testsupport::waitUntil([&] {
    name = xwindow::Capture("xprop -id " + xwindow::Id(form) + " _NET_WM_NAME");
    return name.find("ZURUVAR | ñññ") != std::string::npos;
  })) << name.substr(0, 80);
  EXPECT_LT(name.size(), 20'000u);
  // Still connected: a new window is framed as usual.
  Plain& second = ShowFramed(Border::Sizable);
  EXPECT_EQ(xwindow::FrameExtents(second).size(), 4u);
}

}  // namespace
