// The About box under openbox: its title bar shows the whole title, and its
// icon is drawn at the screen's resolution. openbox
// cuts a title too long for its bar in the middle ("Acer... ruvar"), so the
// test finds, in the box's title bar, the picture of the same title as a wide
// window's title bar shows it.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/about_box.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/label.h"
#include "qt/driver_qt.h"
#include "x_window.h"

namespace {

using driver::qt::ClientArea;
using driver::qt::OuterFrame;

constexpr char16_t kTitle[] = u"Acerca de Zuruvar";
// How long to wait on the window manager, on a machine under load.
constexpr int kPatience = 15000;

// What the screen shows of a window's title bar: from the frame's top to the
// client area, the frame's width, in the X server's pixels.
QImage TitleBar(const QRect& frame, const QRect& client) {
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  const double scale = QGuiApplication::primaryScreen()->devicePixelRatio();
  const QRect bar(frame.topLeft() * scale,
                  QSize(frame.width(), client.top() - frame.top()) * scale);
  return screen.copy(bar);
}

// The title's letters in a wide title bar: the pixels, clear of the icon at
// the left and the buttons at the right, that differ from the bar's own
// colour (a title bar is shaded from top to bottom, the same along each row).
QImage TitleText(const QImage& bar) {
  const int from = bar.width() / 8;
  const int to = bar.width() - bar.width() / 4;
  QRect letters;
  for (int y = 0; y < bar.height(); ++y) {
    for (int x = from; x < to; ++x) {
      if (bar.pixel(x, y) != bar.pixel(from, y)) letters |= QRect(x, y, 1, 1);
    }
  }
  return letters.isEmpty() ? QImage() : bar.copy(letters);
}

// Whether `part` shows anywhere in `whole`.
bool Shows(const QImage& whole, const QImage& part) {
  if (part.isNull()) return false;
  for (int y = 0; y + part.height() <= whole.height(); ++y) {
    for (int x = 0; x + part.width() <= whole.width(); ++x) {
      if (whole.copy(x, y, part.width(), part.height()) == part) return true;
    }
  }
  return false;
}

void KeepScreenshot(const QImage& image, const char* name) {
  const char* folder = std::getenv("ZURUVAR_SCREENSHOTS");
  image.save(QString::fromStdString(std::string(folder && *folder ? folder : ".") + "/" + name));
}

class Owner : public platform::Form {
 public:
  Owner() {
    setClientSize(9000, 1500);
    setStartUpPosition(platform::StartPosition::CenterScreen);
    button.Move(0, 0, 1500, 400);
    button.onClick = [this] {
      platform::ShellAbout(hWnd(), "Zuruvar", "Zudeviv's Programs", Icon());
    };
  }
  platform::Label button{*this};
};

TEST(AboutBoxX11, TheTitleBarShowsTheWholeTitleAndTheIconIsSharp) {
  auto& owner = platform::NewForm<Owner>();
  owner.setCaption(kTitle);
  owner.Show();
  ASSERT_TRUE(driver::WaitUntil([&] { return OuterFrame(owner) != ClientArea(owner); }, kPatience));
  ASSERT_TRUE(
      driver::WaitUntil([&] { return driver::qt::WidgetOf(owner)->isActiveWindow(); }, kPatience));
  // The window manager paints the active bar in its own time: take it once
  // two looks a moment apart show the same title.
  QImage wide;
  QImage title;
  driver::WaitUntil(
      [&] {
        const QImage before = TitleBar(OuterFrame(owner), ClientArea(owner));
        driver::RunEventsFor(100);
        wide = TitleBar(OuterFrame(owner), ClientArea(owner));
        title = TitleText(wide);
        return !title.isNull() && wide == before;
      },
      kPatience);
  ASSERT_FALSE(title.isNull()) << "no title in the wide window's bar";

  QImage shown;
  QPixmap icon;
  std::string seen = "no box";
  QTimer::singleShot(0, [&] {
    QDialog* box = nullptr;
    // The frame as the window manager says it drew it, in Qt's pixels; Qt
    // learns it later, and on a busy machine sometimes not in time.
    auto frameOf = [&](const QRect& client) {
      const std::vector<long> extents = x_window::FrameExtents(box->winId());
      if (extents.size() != 4 || extents[2] <= 0) return QRect();
      const double scale = QGuiApplication::primaryScreen()->devicePixelRatio();
      return client.adjusted(-extents[0] / scale, -extents[2] / scale, extents[1] / scale,
                             extents[3] / scale);
    };
    auto clientOf = [&] { return QRect(box->mapToGlobal(QPoint(0, 0)), box->size()); };
    const bool framed = driver::WaitUntil(
        [&] {
          box = driver::qt::WidgetOf(owner)->findChild<QDialog*>();
          if (box)
            seen = std::string("visible ") + (box->isVisible() ? "yes" : "no") + ", framed " +
                   (frameOf(clientOf()).isValid() ? "yes" : "no") + ", active " +
                   (box->isActiveWindow() ? "yes" : "no");
          if (!box || !box->isVisible() || !frameOf(clientOf()).isValid()) return false;
          // The bar is compared as the active window's; on a busy machine
          // openbox may leave the focus where it was.
          if (!box->isActiveWindow()) box->activateWindow();
          return box->isActiveWindow();
        },
        kPatience);
    if (framed) {
      // The window manager draws the bar in its own time: look until the
      // title shows, or long enough to be sure it does not.
      driver::WaitUntil(
          [&] {
            const QRect client = clientOf();
            shown = TitleBar(frameOf(client), client);
            return Shows(shown, title);
          },
          kPatience);
      for (const QLabel* label : box->findChildren<QLabel*>())
        if (!label->pixmap().isNull()) icon = label->pixmap();
    }
    if (box) box->reject();
  });
  driver::Click(owner.button);
  ASSERT_FALSE(shown.isNull()) << "no title bar seen on the About box: " << seen;
  KeepScreenshot(wide, "about-title-wide.png");
  KeepScreenshot(shown, "about-title.png");
  // The icon beside the texts has a pixel of its own for each of the screen's.
  const double scale = QGuiApplication::primaryScreen()->devicePixelRatio();
  ASSERT_FALSE(icon.isNull()) << "no icon in the box";
  EXPECT_GE(icon.devicePixelRatio(), scale);
  EXPECT_GE(icon.width(), 32 * scale);
  EXPECT_TRUE(Shows(shown, title))
      << "title " << title.width() << " px wide, box bar " << shown.width() << " px";
  owner.Unload();
}

}  // namespace
