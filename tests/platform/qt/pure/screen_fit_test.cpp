// Where a new window goes in the screen's available area.
#include "platform/qt/screen_fit.h"

#include <gtest/gtest.h>

namespace {

using platform::backend::FitInArea;

struct Case {
  const char* name;
  QRect area;
  QSize outer;
  QRect placed;
};

// Centring halves the leftover: (1280 - 833) / 2 gives 223 and (1024 - 471) / 2 gives 276, both
// rounded down, and the area's origin is added. Once one side is too large the window goes to the
// top left on both axes, but only that side is cut: 833 by 471 in 640 by 480 becomes 640 by 471 at
// 0, 0, not at y = 4.
TEST(ScreenFit, CentredWhereItFitsElseAtTheTopLeftAndNoLarger) {
  const Case cases[] = {
      {"fits: centred", {0, 0, 1280, 1024}, {833, 471}, {223, 276, 833, 471}},
      {"fits exactly", {0, 0, 640, 480}, {640, 480}, {0, 0, 640, 480}},
      {"area off the origin (a panel on top)",
       {0, 30, 1280, 994},
       {800, 400},
       {240, 327, 800, 400}},
      {"odd leftover rounds down", {0, 0, 101, 101}, {50, 50}, {25, 25, 50, 50}},
      {"too wide", {0, 0, 640, 480}, {833, 471}, {0, 0, 640, 471}},
      {"too high", {0, 0, 1280, 400}, {833, 471}, {0, 0, 833, 400}},
      {"too large both ways", {0, 0, 800, 500}, {1634, 942}, {0, 0, 800, 500}},
      {"too wide, area off the origin", {10, 20, 300, 300}, {400, 100}, {10, 20, 300, 100}},
      {"empty window", {0, 0, 640, 480}, {0, 0}, {320, 240, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitInArea(c.area, c.outer), c.placed) << c.name;
}

}  // namespace
