// The one conversion between the layer's twips and Win32's pixels, at the
// monitor's DPI: 1440 / DPI twips a pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/win32/convert.h"

namespace {

using platform::backend::kMaxPixels;
using platform::backend::ToPixels;
using platform::backend::ToTwips;
using platform::backend::TwipsPerPixel;

struct Case {
  const char* name;
  float twips;
  int dpi;
  int pixels;
};

TEST(Twips, NearestPixelAtTheMonitorsDpi) {
  // At 96 DPI a pixel is 15 twips, at 144 it is 10. So 12255 twips at 144 DPI are 1225.5 pixels,
  // which round to 1226, while 4.99 twips are 0.499 of a pixel and give 0. The last cases keep
  // values that no int can hold from reaching a plain cast.
  const Case cases[] = {
      {"zero", 0, 96, 0},
      {"one pixel at 96", 15, 96, 1},
      {"one pixel at 144", 10, 144, 1},
      {"an inch at 96", 1440, 96, 96},
      {"an inch at 144", 1440, 144, 144},
      {"an inch at 120", 1440, 120, 120},
      {"half a pixel at 96 rounds away from zero", 7.5f, 96, 1},
      {"just under half a pixel at 144", 4.99f, 144, 0},
      {"half a pixel at 144", 5, 144, 1},
      {"negative half pixel", -7.5f, 96, -1},
      {"negative position at 144", -200, 144, -20},
      {"the main window's width at 96", 12255, 96, 817},
      {"the main window's width at 144", 12255, 144, 1226},
      {"no DPI reads as 96", 1440, 0, 96},
      {"far beyond any screen", 1e12f, 96, kMaxPixels},
      {"far negative", -1e12f, 144, -kMaxPixels},
      {"infinity", std::numeric_limits<float>::infinity(), 96, kMaxPixels},
      {"not a number", std::nanf(""), 144, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ToPixels(c.twips, c.dpi), c.pixels) << c.name;
}

TEST(Twips, PixelsBackToTwipsAreExact) {
  // At 192 DPI a pixel is 7.5 twips, so -13 pixels become -97.5 twips, which a float holds
  // exactly. Even 100000 pixels at 96 DPI make 1500000 twips, within the whole numbers a float
  // keeps without loss.
  for (int dpi : {96, 120, 144, 192}) {
    for (int pixels : {-13, 0, 1, 96, 817, 100000}) {
      EXPECT_EQ(ToPixels(ToTwips(pixels, dpi), dpi), pixels) << dpi << " DPI";
    }
  }
  EXPECT_EQ(ToTwips(96, 96), 1440.0f);
  EXPECT_EQ(ToTwips(144, 144), 1440.0f);
  EXPECT_EQ(TwipsPerPixel(96), 15.0);
  EXPECT_EQ(TwipsPerPixel(144), 10.0);
}

}  // namespace
