// The one rule by which a form's sizes read back, on every backend: the size
// last set on an axis, while the window still has the pixels it became, and
// the other size of that axis from it by the frame; else what the window has.
#include <gtest/gtest.h>

#include "platform/core/form_peer_core.h"

namespace {

using platform::backend::AxisNow;
using platform::backend::ReadBack;
using SizeSet = platform::backend::FormPeerCore::SizeSet;

struct Case {
  const char* name;
  SizeSet set;
  AxisNow now;  // outer and client pixels, outer and client twips, frame
  float outer;
  float client;
};

TEST(ReadBack, TheSizeSetWhileTheWindowKeepsItsPixels) {
  const Case cases[] = {
      {"a client size set, and the outer one by the frame",
       {4567.5f, 305, true},
       {321, 305, 4815, 4575, 240},
       4807.5f,
       4567.5f},
      {"an outer size set, and the client one by the frame",
       {6000.5f, 400, false},
       {400, 384, 6000, 5760, 240},
       6000.5f,
       5760.5f},
      {"an outer size smaller than the frame leaves no client",
       {100, 7, false},
       {7, 0, 105, 0, 240},
       100,
       0},
      {"resized since the client size was set: what the window has",
       {4567.5f, 305, true},
       {336, 320, 5040, 4800, 240},
       5040,
       4800},
      {"resized since the outer size was set",
       {6000.5f, 400, false},
       {336, 320, 5040, 4800, 240},
       5040,
       4800},
      {"a client size's pixels are not the outer ones",
       {4800, 320, true},
       {320, 304, 4800, 4560, 240},
       4800,
       4560},
      {"nothing set yet", {}, {336, 320, 5040, 4800, 240}, 5040, 4800},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadBack(c.set, c.now, true), c.outer) << c.name;
    EXPECT_EQ(ReadBack(c.set, c.now, false), c.client) << c.name;
  }
}

}  // namespace
