// What stays in Qt's pixmap cache after a window is gone: nothing that only
// that window could use. The cache is keyed by the identity of an icon or of
// a palette, so windows that share them share entries, and windows that each
// made their own left them behind one after another until the cache was full.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QWidget>
#include <memory>
#include <vector>

#include "driver.h"
#include "platform/form.h"
#include "platform/qt/scroll_bar_style.h"
#include "platform/text_box.h"
#include "qt/driver_qt.h"

namespace {

const platform::IconSet& GreenIcon() {
  static const std::vector<std::uint8_t> png =
      driver::PngOf({16, 16, std::vector<platform::Color>(16 * 16, platform::rgb(0, 200, 0))});
  static const platform::IconSet icon({std::span<const std::uint8_t>(png)});
  return icon;
}

class BoxForm : public platform::Form {
 public:
  BoxForm() {
    setIcon(GreenIcon());
    box.Move(0, 0, 3000, 2000);
    box.setBackColor(platform::rgb(255, 255, 255));
  }
  platform::TextBox box{*this};
};

TEST(PixmapCacheTest, WindowsWithOneIconShareItsImages) {
  BoxForm first;
  BoxForm second;
  const QIcon a = driver::qt::WidgetOf(first)->windowIcon();
  const QIcon b = driver::qt::WidgetOf(second)->windowIcon();
  ASSERT_FALSE(a.isNull());
  EXPECT_EQ(a.cacheKey(), b.cacheKey()) << "each window decoded the icon's images again";
}

// Records the palette each scroll bar is drawn with.
class RecordingStyle : public QProxyStyle {
 public:
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    if (control == CC_ScrollBar) keys.push_back(option->palette.cacheKey());
    QProxyStyle::drawComplexControl(control, option, painter, widget);
  }
  mutable std::vector<qint64> keys;
};

TEST(PixmapCacheTest, ScrollBarsOfEqualColoursAreDrawnWithOnePalette) {
  auto* recording = new RecordingStyle;
  platform::backend::ScrollBarStyle style(recording);  // owns it
  QImage canvas(40, 200, QImage::Format_RGB32);
  QPainter painter(&canvas);
  const auto draw = [&](const QPalette& palette) {
    QStyleOptionSlider bar;
    bar.rect = canvas.rect();
    bar.orientation = Qt::Vertical;
    bar.maximum = 10;
    bar.palette = palette;
    style.drawComplexControl(QStyle::CC_ScrollBar, &bar, &painter);
  };
  QPalette white;
  white.setColor(QPalette::Base, Qt::white);
  QPalette sameWhite = white;  // a palette of its own, with the same colours
  sameWhite.setColor(QPalette::Base, Qt::red);
  sameWhite.setColor(QPalette::Base, Qt::white);
  QPalette yellow = white;
  yellow.setColor(QPalette::Base, Qt::yellow);
  ASSERT_NE(white.cacheKey(), sameWhite.cacheKey());

  draw(white);
  draw(sameWhite);
  draw(yellow);
  ASSERT_EQ(recording->keys.size(), 3u);
  EXPECT_EQ(recording->keys[0], recording->keys[1]);
  EXPECT_NE(recording->keys[0], recording->keys[2]);
}

TEST(PixmapCacheTest, TheTextBoxsScrollBarsUseTheSharingStyle) {
  BoxForm form;
  auto* view = driver::qt::WidgetOf(form.box);
  const auto bars = view->findChildren<QScrollBar*>();
  ASSERT_FALSE(bars.isEmpty());
  for (const QScrollBar* bar : bars)
    EXPECT_EQ(bar->style(), &platform::backend::TheScrollBarStyle());
}

}  // namespace
