// The one conversion between the layer's twips and Qt's pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/qt/convert.h"

namespace {

using platform::backend::kMaxPixels;
using platform::backend::ToPixels;
using platform::backend::ToTwips;

struct Case {
  const char* name;
  float twips;
  int pixels;
};

TEST(Twips, FifteenToAPixelRoundedToTheNearest) {
  const Case cases[] = {
      {"zero", 0, 0},
      {"one pixel", 15, 1},
      {"an inch at 96 dpi", 1440, 96},
      {"just under half a pixel", 7.49f, 0},
      {"half a pixel rounds away from zero", 7.5f, 1},
      {"a half twip over a pixel", 15.5f, 1},
      {"just under two pixels and a half", 37.4f, 2},
      {"negative half pixel", -7.5f, -1},
      {"negative position", -200, -13},
      {"the main window's width", 12255, 817},
      {"beyond Qt's largest size", 1e12f, kMaxPixels},
      {"far negative", -1e12f, -kMaxPixels},
      {"infinity", std::numeric_limits<float>::infinity(), kMaxPixels},
      {"not a number", std::nanf(""), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ToPixels(c.twips), c.pixels) << c.name;
}

// Holds in this direction only: -13 pixels are -195 twips and come back as -13, while -200 twips
// also give -13 and would come back as -195.
TEST(Twips, PixelsBackToTwipsAreExact) {
  for (int pixels : {-13, 0, 1, 96, 817, kMaxPixels}) {
    EXPECT_EQ(ToPixels(ToTwips(pixels)), pixels);
  }
  EXPECT_EQ(ToTwips(96), 1440.0f);
}

}  // namespace
