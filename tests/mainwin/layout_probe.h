// Helpers for tests of the main window's Resize layout: every position and
// size it writes or keeps, read from a window by name, the layout an outer
// size should give, a watch on the window's Resize passes that resizes
// through the platform and waits until a pass has seen the new size, and a
// fixture with one watched window.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "form_fixture.h"
#include "mainwin/frm_estand.h"
#include "platform/types.h"
#include "window_driver.h"

namespace layout_probe {

using platform::Twips;

// "frmeTexto.Left" and the like, and lnRegla's four end points.
using Layout = std::map<std::string, Twips>;

void SetBox(Layout& layout, const std::string& name, Twips left, Twips top, Twips width,
            Twips height);
void SetRulerLine(Layout& layout, Twips x1, Twips y1, Twips x2, Twips y2);

Layout LayoutOf(const mainwin::frmEstand& window);

// The layout of an outer size W x H, with the count bar at its base width.
Layout LayoutFor(Twips w, Twips h);

// The layout of an outer size of 15000 x 9000, written out: with the two
// half-twip lefts 1372.5 and 4372.5.
Layout DesignedTable15000By9000();

struct OuterSize {
  Twips width = 0;
  Twips height = 0;
};

// Counts a window's Resize passes and remembers the size and state the last
// one saw, by wrapping the handler the window connected.
class PassWatch {
 public:
  explicit PassWatch(mainwin::frmEstand& window);

  // Sets the outer size and runs events until a pass has seen it.
  ::testing::AssertionResult ResizeTo(Twips width, Twips height);

  // Sets the outer size and runs events until a pass has seen the size the
  // window took, which `taken` gets. On Linux that is the size asked. On
  // Windows the window system keeps a sizable window from under its minimum
  // tracking size (1680 x 420 twips under Wine) and from over the screen:
  // the window takes the nearest size allowed, as its user sees it.
  ::testing::AssertionResult ResizeAsAllowed(Twips width, Twips height, OuterSize& taken);

  // Runs events until a pass after the first `since` has seen this size and
  // state.
  ::testing::AssertionResult AwaitPass(int since, Twips width, Twips height, platform::State state);

  int passes() const { return passes_; }

 private:
  mainwin::frmEstand& window_;
  int passes_ = 0;
  Twips lastWidth_ = -1;
  Twips lastHeight_ = -1;
  platform::State lastState_ = platform::State::Normal;
};

// A shown window whose passes are watched; every window is closed after the
// test.
class WatchedWindowTest : public driver::FormsTest {
 protected:
  mainwin::frmEstand& window_ = window_driver::OpenWindow();
  PassWatch watch_{window_};
};

}  // namespace layout_probe
