// The test driver's PNG files as another reader sees them: Qt decodes every
// pixel as it was, red, green and blue in their places, rows in order, also
// where the rows take more than one stored block; a saved screenshot is the
// form's client area.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver.h"
#include "platform/application.h"
#include "platform/form.h"

namespace {

using platform::rgb;

// A different colour at every pixel, so that a swapped channel, row or
// column shows.
driver::Image Gradient(int width, int height) {
  driver::Image image{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.pixels.push_back(rgb(std::uint8_t(x * 7), std::uint8_t(y * 5), std::uint8_t(x + y)));
  return image;
}

::testing::AssertionResult ReadsBackAs(const QImage& read, const driver::Image& image) {
  if (read.isNull()) return ::testing::AssertionFailure() << "Qt read no image";
  if (read.width() != image.width || read.height() != image.height)
    return ::testing::AssertionFailure() << "read as " << read.width() << "x" << read.height();
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const QRgb pixel = read.pixel(x, y);
      if (rgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) != image.at(x, y))
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(DriverPng, QtReadsEveryPixelBack) {
  struct Case {
    const char* name;
    driver::Image image;
  };
  const Case cases[] = {
      {"one pixel", {1, 1, {rgb(10, 20, 30)}}},
      {"red, green, blue and a grey in two rows",
       {2, 2, {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(128, 128, 128)}}},
      {"a tall strip", Gradient(1, 300)},
      {"rows in two stored blocks", Gradient(200, 120)},
      {"rows in several stored blocks", Gradient(640, 480)},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> png = driver::PngOf(c.image);
    const QImage read = QImage::fromData(png.data(), int(png.size()), "PNG");
    EXPECT_TRUE(ReadsBackAs(read, c.image)) << c.name;
  }
}

TEST(DriverPng, ASavedScreenshotIsTheClientArea) {
  auto& form = platform::NewForm<platform::Form>();
  form.setClientSize(3000, 1500);
  form.setBackColor(rgb(250, 250, 150));
  form.Show();
  setenv("ZURUVAR_SCREENSHOTS", testing::TempDir().c_str(), 1);
  const std::string path = driver::SaveScreenshot(form, "driver_png_test");
  unsetenv("ZURUVAR_SCREENSHOTS");
  ASSERT_NE(path, "");
  const driver::Image shown = driver::Screenshot(form);
  EXPECT_EQ(shown.width, driver::ClientArea(form).width);
  EXPECT_EQ(shown.height, driver::ClientArea(form).height);
  EXPECT_EQ(shown.at(shown.width / 2, shown.height / 2), rgb(250, 250, 150));
  EXPECT_TRUE(ReadsBackAs(QImage(QString::fromStdString(path)), shown));
  form.Unload();
  EXPECT_TRUE(driver::WaitForUnloadedForms());
}

}  // namespace
