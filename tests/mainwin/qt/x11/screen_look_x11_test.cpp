// The main window on a real screen under openbox, read back from the X
// server: it opens inside the screen's available area, its text box reaches
// the window's right edge and its toolbar the bottom, every caption shows
// whole (long counts included), the ruler stands beside the text lines and
// the icon has an image sharp enough for the screen. tests/CMakeLists.txt runs
// these again on a small screen, scaled by Qt and at 192 DPI; each run keeps
// a screenshot ($ZURUVAR_SCREENSHOTS, else the test's directory).
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "mainwin/frm_estand.h"
#include "platform/qt/form_peer.h"
#include "ruler_probe.h"
#include "sample_text.h"
#include "tests/support/qt/driver_qt.h"
#include "window_driver.h"

namespace {

using driver::qt::ClientArea;
using driver::qt::OuterFrame;
using driver::qt::RectInForm;
using driver::qt::VisibleRect;
using mainwin::frmEstand;

// The window's designed client size and the nominal frame its outer size
// counts (the backend's, platform/qt/form_peer.h), in pixels at 96 DPI.
const QSize kDesignedClient(817, 432);
constexpr int kTwipsPerPixel = 15;
const QSize kNominalFrame(static_cast<int>(platform::backend::kNominalFrame.width) / kTwipsPerPixel,
                          static_cast<int>(platform::backend::kNominalFrame.height) /
                              kTwipsPerPixel);

QRect AvailableArea() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

double Scale() {
  return QGuiApplication::primaryScreen()->devicePixelRatio();
}

bool FitsAsDesigned() {
  const QSize outer = kDesignedClient + kNominalFrame;
  return outer.width() <= AvailableArea().width() && outer.height() <= AvailableArea().height();
}

// The whole screen as the X server holds it, in its own pixels.
QImage Screen() {
  return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// A rectangle of the screen in the device-independent pixels Qt gives, in
// the X server's pixels.
QRect OnScreen(const QRect& rect) {
  const double scale = Scale();
  return QRect(static_cast<int>(std::lround(rect.x() * scale)),
               static_cast<int>(std::lround(rect.y() * scale)),
               static_cast<int>(std::lround(rect.width() * scale)),
               static_cast<int>(std::lround(rect.height() * scale)));
}

// Widths of the images in the window's _NET_WM_ICON.
std::vector<int> IconWidths(const frmEstand& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11->connection();
  const char name[] = "_NET_WM_ICON";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
  std::vector<int> widths;
  if (!atom) return widths;
  const auto id = static_cast<xcb_window_t>(driver::qt::WidgetOf(window)->winId());
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, id, atom->atom, XCB_ATOM_CARDINAL, 0, 1u << 24),
      nullptr);
  std::free(atom);
  if (!reply) return widths;
  const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
  const std::size_t length = static_cast<std::size_t>(xcb_get_property_value_length(reply)) / 4;
  for (std::size_t at = 0; at + 2 <= length;) {
    const std::size_t width = data[at];
    const std::size_t height = data[at + 1];
    widths.push_back(static_cast<int>(width));
    at += 2 + width * height;
  }
  std::free(reply);
  return widths;
}

class ScreenLookX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // Framed, and moved to where it goes once framed.
    ASSERT_TRUE(
        driver::WaitUntil([&] { return OuterFrame(window_) != ClientArea(window_); }, 15000));
    driver::RunEventsFor(300);
  }
  void TearDown() override { window_driver::CloseAllWindows(); }

  // Keeps what the screen shows of the window, frame included, named after
  // the screen's size in its own pixels and what scales it.
  void KeepScreenshot(const QImage& screen, const std::string& what) {
    const char* folder = std::getenv("ZURUVAR_SCREENSHOTS");
    const QSize size = screen.size();
    const char* qtScale = std::getenv("QT_SCALE_FACTOR");
    const std::string scaled = qtScale ? std::string("-qt-scale-") + qtScale
                                       : "-dpr-" + QString::number(Scale()).toStdString();
    const std::string name = what + "-" + std::to_string(size.width()) + "x" +
                             std::to_string(size.height()) + scaled + ".png";
    const std::string path = std::string(folder && *folder ? folder : ".") + "/" + name;
    EXPECT_TRUE(screen.copy(OnScreen(OuterFrame(window_))).save(QString::fromStdString(path)))
        << path;
  }

  frmEstand& window_ = window_driver::OpenWindow();
};

// Centred where the designed size fits, else at the area's top left.
bool Placed(const QRect& frame) {
  const QRect area = AvailableArea();
  if (!FitsAsDesigned()) return frame.topLeft() == area.topLeft();
  return std::abs(frame.center().x() - area.center().x()) <= 1 &&
         std::abs(frame.center().y() - area.center().y()) <= 1;
}

TEST_F(ScreenLookX11Test, TheWindowOpensInsideTheAvailableArea) {
  const QRect area = AvailableArea();
  // Centred again once framed, which a machine under load may take a while to do.
  driver::WaitUntil([&] { return Placed(OuterFrame(window_)); }, 15000);
  const QRect frame = OuterFrame(window_);
  EXPECT_TRUE(area.contains(frame))
      << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
  if (FitsAsDesigned()) {
    EXPECT_EQ(window_.ClientWidth(), 12255);
    EXPECT_EQ(window_.ClientHeight(), 6480);
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1) << frame.x();
    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1) << frame.y();
  } else {
    EXPECT_EQ(frame.topLeft(), area.topLeft());
    EXPECT_LE(window_.Width(), 15.0f * area.width());
    EXPECT_LE(window_.Height(), 15.0f * area.height());
  }
}

// The layout counts the nominal frame that openbox does not draw: the box
// and its scroll bar reach the right edge, the toolbar the bottom.
TEST_F(ScreenLookX11Test, TheTextBoxMeetsTheRightEdgeAndTheToolbarTheBottom) {
  const QSize client = ClientArea(window_).size();
  EXPECT_EQ(RectInForm(window_.txtCont).right(), client.width() - 1);
  EXPECT_GE(VisibleRect(window_.frmeBCont).bottom(), client.height() - 1);

  const QImage screen = Screen();
  const QRect shown = OnScreen(ClientArea(window_));
  const QRgb nearBlack = qRgb(30, 30, 30);
  // The last column beside the text is the scroll bar's, not a white strip.
  const int middle = OnScreen(RectInForm(window_.txtCont)).center().y() + shown.top();
  EXPECT_NE(screen.pixel(shown.right(), middle), qRgb(255, 255, 255));
  // The last row is the toolbar's.
  for (int x : {shown.left() + 2, shown.left() + shown.width() / 8, shown.right() - 2})
    EXPECT_EQ(screen.pixel(x, shown.bottom()), nearBlack) << "at " << x - shown.left();
  KeepScreenshot(screen, "main-window");
}

void ExpectEveryCaptionWhole(const frmEstand& window) {
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(driver::qt::CaptionWhole(window.lblCont(i))) << "lblCont";
    EXPECT_TRUE(driver::qt::CaptionWhole(window.lblSign(i))) << "lblSign";
  }
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(driver::qt::CaptionWhole(window.lblButton(i))) << "lblButton";
  EXPECT_TRUE(driver::qt::CaptionWhole(window.lblContar)) << "lblContar";  // shown or not
}

TEST_F(ScreenLookX11Test, EveryCaptionShowsWhole) {
  if (!FitsAsDesigned()) GTEST_SKIP() << "a window smaller than designed cuts its bars off";
  ExpectEveryCaptionWhole(window_);
  window_.txtCont.setText(u"uno dos 3\r\n");  // singular and plural captions
  ASSERT_TRUE(window_driver::WaitForCount(window_));
  ExpectEveryCaptionWhole(window_);
}

// From 8 digits on the bar is wider than the top bar: it starts at the
// window's left edge and reaches past the right one, where the last caption
// has room to spare.
TEST_F(ScreenLookX11Test, CountsOfSixToNineDigitsKeepEveryDigit) {
  if (!FitsAsDesigned()) GTEST_SKIP() << "a window smaller than designed cuts its bars off";
  for (std::size_t length : {894074u, 1234567u, 12345678u, 100000000u}) {
    window_.txtCont.setText(sample_text::LinesOf(length));
    ASSERT_TRUE(window_driver::WaitForCount(window_));
    const std::string digits = std::to_string(length);
    ASSERT_EQ(window_.lblCont(0).Caption(), std::u16string(digits.begin(), digits.end()));
    EXPECT_TRUE(driver::qt::CaptionWhole(window_.lblCont(0))) << "lblCont(0) at " << length;
    EXPECT_TRUE(driver::qt::CaptionWhole(window_.lblSign(0))) << "lblSign(0) at " << length;
    EXPECT_TRUE(driver::qt::CaptionWhole(window_.lblSign(5))) << "lblSign(5) at " << length;
  }
}

TEST_F(ScreenLookX11Test, EachRulerDigitStandsBesideItsScreenLine) {
  window_.txtCont.setText(ruler_probe::NumberedLines());
  ASSERT_TRUE(window_driver::WaitForCount(window_));
  driver::RunEventsFor(100);
  const QImage screen = Screen();
  const driver::Image shown = driver::qt::ToImage(screen.copy(OnScreen(ClientArea(window_))));
  const double scale = Scale();
  const std::vector<ruler_probe::Band> digits = ruler_probe::RulerDigits(window_, shown, scale);
  const std::vector<ruler_probe::Band> lines = ruler_probe::BoxLines(window_, shown, scale);
  ASSERT_GE(lines.size(), 10u) << "too few lines on screen to compare";
  ASSERT_GE(digits.size() + 1, lines.size());
  for (std::size_t n = 0; n + 1 < lines.size(); ++n) {
    EXPECT_LE(std::abs(digits[n].centre() - lines[n].centre()), scale)
        << "screen line " << n + 1 << ": digit rows " << digits[n].top << "-" << digits[n].bottom
        << ", text rows " << lines[n].top << "-" << lines[n].bottom;
  }
  KeepScreenshot(screen, "ruler");
}

// The title bar and the task switcher pick from the icon's images; one at
// least twice the title bar's 16 pixels, on the screen's pixels, looks sharp.
TEST_F(ScreenLookX11Test, TheIconHasAnImageSharpForTheScreen) {
  const std::vector<int> widths = IconWidths(window_);
  ASSERT_FALSE(widths.empty()) << "no _NET_WM_ICON";
  EXPECT_GE(*std::max_element(widths.begin(), widths.end()), 32 * Scale());
}

}  // namespace
