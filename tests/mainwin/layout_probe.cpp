/*
 * Lets tests compare where a window's controls stand with where they should stand, and wait until
 * a resize has taken effect. Actual and expected positions go into tables with the same keys,
 * "name.Property", so two tables can be compared whole. PassWatch wraps the window's Resize
 * handler and records the size and state seen by each pass. Its resize calls note the number of
 * passes first, then set the size, then wait for a later pass that saw the size expected.
 */
#include "layout_probe.h"

#include <algorithm>
#include <cmath>

#include "tests/support/driver.h"

namespace layout_probe {

using mainwin::frmEstand;

void SetBox(Layout& layout, const std::string& name, Twips left, Twips top, Twips width,
            Twips height) {
  layout[name + ".Left"] = left;
  layout[name + ".Top"] = top;
  layout[name + ".Width"] = width;
  layout[name + ".Height"] = height;
}

// A line has two end points instead of a box, so it gets keys of its own.
void SetRulerLine(Layout& layout, Twips x1, Twips y1, Twips x2, Twips y2) {
  layout["lnRegla.X1"] = x1;
  layout["lnRegla.Y1"] = y1;
  layout["lnRegla.X2"] = x2;
  layout["lnRegla.Y2"] = y2;
}

namespace {

void SetBoxOf(Layout& layout, const std::string& name, const platform::Control& control) {
  SetBox(layout, name, control.Left(), control.Top(), control.Width(), control.Height());
}

}  // namespace

// The seven boxes and the line give 7 * 4 + 4 = 32 entries. A control added here must be added to
// both expected tables too, or they no longer compare equal.
Layout LayoutOf(const frmEstand& window) {
  Layout layout;
  SetBoxOf(layout, "frmeTCont", window.frmeTCont);
  SetBoxOf(layout, "frmeSCont", window.frmeSCont);
  SetBoxOf(layout, "frmeTexto", window.frmeTexto);
  SetBoxOf(layout, "txtCont", window.txtCont);
  SetBoxOf(layout, "lblRegla", window.lblRegla);
  SetBoxOf(layout, "frmeBCont", window.frmeBCont);
  SetBoxOf(layout, "frmeLCont", window.frmeLCont);
  const platform::Line& line = window.lnRegla;
  SetRulerLine(layout, line.X1(), line.Y1(), line.X2(), line.Y2());
  return layout;
}

// Works out the table for a window of w by h twips. At w = 15000 the count bar's left is 7500 -
// 6007.5 - 120 = 1372.5; below w = 12255 it stays at 0.
Layout LayoutFor(Twips w, Twips h) {
  Layout layout;
  SetBox(layout, "frmeTCont", 0, 0, w, 365);
  // The count bar is centred, then 120 to the left, but never left of the
  // top bar's left edge; the button group below is not held back.
  SetBox(layout, "frmeSCont", std::max(0.0f, w / 2 - 12015 / 2.0f - 120), 60, 12015, 255);
  // The text area ends at 360 + h - 1300 = h - 940, 5 twips above the bottom bar.
  SetBox(layout, "frmeTexto", 0, 360, w, h - 1300);
  SetBox(layout, "txtCont", 360, 0, w - 600, h - 1300);
  SetBox(layout, "lblRegla", 0, 0, 255, h - 1300);
  SetBox(layout, "frmeBCont", 0, h - 935, w, 365);
  // 3127.5 is half the group's width, 3007.5, plus 120. The left turns negative once w is below
  // 6255.
  SetBox(layout, "frmeLCont", w / 2 - 3127.5f, 60, 6015, 255);
  SetRulerLine(layout, 240, 0, 240, h - 920);
  return layout;
}

// The numbers are written out instead of computed, so they do not depend on the formulas of
// LayoutFor, which gives the same table for 15000 by 9000.
Layout DesignedTable15000By9000() {
  Layout expected;
  SetBox(expected, "frmeTCont", 0, 0, 15000, 365);
  SetBox(expected, "frmeSCont", 1372.5f, 60, 12015, 255);
  SetBox(expected, "frmeTexto", 0, 360, 15000, 7700);
  SetBox(expected, "txtCont", 360, 0, 14400, 7700);
  SetBox(expected, "lblRegla", 0, 0, 255, 7700);
  SetBox(expected, "frmeBCont", 0, 8065, 15000, 365);
  SetBox(expected, "frmeLCont", 4372.5f, 60, 6015, 255);
  SetRulerLine(expected, 240, 0, 240, 8080);
  return expected;
}

PassWatch::PassWatch(frmEstand& window) : window_(window) {
  // The window's own handler is moved into the new one and runs first, so a pass is recorded only
  // after its work is done. It is called without a test, so it must be set beforehand. The lambda
  // holds this, so the watch must stay in place while the window can resize.
  window.onResize = [this, handler = std::move(window.onResize)] {
    handler();
    ++passes_;
    lastWidth_ = window_.Width();
    lastHeight_ = window_.Height();
    lastState_ = window_.WindowState();
  };
}

::testing::AssertionResult PassWatch::ResizeTo(Twips width, Twips height) {
  // Read before the setters, so that a pass they run at once counts as new. A pass between the
  // two, with the new width and the old height, does not match and is waited past.
  const int since = passes_;
  window_.setWidth(width);
  window_.setHeight(height);
  return AwaitPass(since, width, height, platform::State::Normal);
}

namespace {

constexpr Twips kTwipsPerPixel = 15;  // at the tests' 96 DPI

// One axis of the size a window took, from the pixels the window system
// gave it: a size asked that it did not change reads back as asked. It may
// make a small window larger, or one larger than the screen smaller, and
// nothing else.
::testing::AssertionResult TakenAxis(Twips asked, int pixels, int screenPixels, Twips& taken) {
  // Asking 1000 twips gives 66.67, rounded to 67 pixels. If the window took 67, the result is
  // 1000, not 67 * 15 = 1005.
  if (std::lround(asked / kTwipsPerPixel) == pixels) {
    taken = asked;
    return ::testing::AssertionSuccess();
  }
  taken = kTwipsPerPixel * static_cast<Twips>(pixels);
  // With a screen of 1920 pixels, a window made larger passes only below 480 pixels, and one made
  // smaller only at 1920 or more.
  const bool madeLarger = taken > asked && pixels < screenPixels / 4;
  const bool keptOnScreen = taken < asked && pixels >= screenPixels;
  if (madeLarger || keptOnScreen) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "asked for " << asked << " twips, the window took " << pixels << " pixels";
}

}  // namespace

::testing::AssertionResult PassWatch::ResizeAsAllowed(Twips width, Twips height, OuterSize& taken) {
  // Where sizes are not limited, anything but the exact size asked is a failure.
  if (!driver::TheWindowSystem().limitsSizes) {
    taken = {width, height};
    return ResizeTo(width, height);
  }
  const int since = passes_;
  window_.setWidth(width);
  window_.setHeight(height);
  // The window manager may still adjust what the window system allowed:
  // the size taken is read again until a pass has seen it.
  ::testing::AssertionResult allowed = ::testing::AssertionSuccess();
  const bool seen = driver::WaitUntil([&] {
    const driver::Rect outer = driver::OuterFrame(window_);
    const driver::Rect screen = driver::WorkArea();
    allowed = TakenAxis(width, outer.width, screen.width, taken.width);
    // The height is looked at only if the width passed, so that a failure of the width is not
    // overwritten.
    if (allowed) allowed = TakenAxis(height, outer.height, screen.height, taken.height);
    return allowed && passes_ > since && lastWidth_ == taken.width && lastHeight_ == taken.height &&
           lastState_ == platform::State::Normal;
  });
  // This holds the verdict of the last poll. It is returned first because it names the size that
  // was refused, which says more than a missing pass.
  if (!allowed) return allowed;
  if (seen) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "no Resize pass saw the size taken, " << taken.width << " x " << taken.height
         << "; the last of " << passes_ << " saw " << lastWidth_ << " x " << lastHeight_;
}

::testing::AssertionResult PassWatch::AwaitPass(int since, Twips width, Twips height,
                                                platform::State state) {
  if (driver::WaitUntil([&] {
        // The count rules out an earlier pass that happened to see the same values, so without a
        // new pass the wait cannot succeed, even if the window already has this size.
        return passes_ > since && lastWidth_ == width && lastHeight_ == height &&
               lastState_ == state;
      })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "no Resize pass saw " << width << " x " << height << "; the last of " << passes_
         << " saw " << lastWidth_ << " x " << lastHeight_;
}

}  // namespace layout_probe
