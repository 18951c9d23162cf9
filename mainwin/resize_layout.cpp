// The window's Resize handler: fits the editing area, the ruler and both bars
// to the window's outer size.
//
// Every value is read back from the platform at the step that uses it, so a
// step sees what the steps before it have set. Results are single-precision
// twips, neither rounded nor clamped: half twips and negative positions go to
// the platform as computed. The whole pass is guarded: the first step that
// fails (the platform refuses a negative size, or a sum is not finite) ends the
// pass quietly and leaves what the earlier steps set. A minimised window is
// left alone. The handler keeps no state between passes and never touches
// another window.
#include <cmath>
#include <exception>

#include "mainwin/count_bar_layout.h"
#include "mainwin/frm_estand.h"
#include "platform/types.h"

namespace mainwin {

namespace {

using platform::Twips;

// Outer height that the editing area does not get: both bars and the frame.
constexpr Twips kHeightNotForText = 1300;
// Width of the editing frame that the text box does not get.
constexpr Twips kWidthNotForTextBox = 600;
// The text box, centred in its frame, moves this far right, past the ruler.
constexpr Twips kTextBoxShift = 60;
// The ruler line reaches this far below the ruler label; the frame clips it.
constexpr Twips kRulerLineOverhang = 380;
// The button group sits left of centre by as much as the count bar does.
constexpr Twips kInnerBarShift = count_bar::kCentreShift;

// Float arithmetic does not trap; an infinite or NaN result would reach the
// platform's pixel conversion. Such a step fails like a refused value.
Twips Checked(Twips value) {
  if (!std::isfinite(value)) throw platform::Error("layout value out of range");
  return value;
}

}  // namespace

void frmEstand::Form_Resize() {
  try {
    if (WindowState() == platform::State::Minimized) return;

    frmeTexto.setHeight(Checked(Height() - kHeightNotForText));
    frmeTexto.setWidth(Width());
    txtCont.setHeight(frmeTexto.Height());
    txtCont.setWidth(Checked(frmeTexto.Width() - kWidthNotForTextBox));
    const Twips boxWidth = txtCont.Width();
    const Twips frameWidth = frmeTexto.Width();
    txtCont.setLeft(Checked(frameWidth / 2 - boxWidth / 2 + kTextBoxShift));
    lblRegla.setHeight(frmeTexto.Height());
    lnRegla.setY2(Checked(lblRegla.Height() + kRulerLineOverhang));

    frmeTCont.setWidth(Width());
    frmeBCont.setWidth(Width());
    frmeBCont.setTop(Checked(frmeTexto.Height() + frmeTCont.Height()));
    frmeSCont.setLeft(Checked(frmeTCont.Width() / 2 - frmeSCont.Width() / 2 - kInnerBarShift));
    frmeLCont.setLeft(Checked(frmeBCont.Width() / 2 - frmeLCont.Width() / 2 - kInnerBarShift));
    frmeTexto.setLeft(Checked(Width() / 2 - frmeTexto.Width() / 2));
  } catch (const std::exception&) {
    // The pass ends here; the next Resize starts again from the top.
  }
}

}  // namespace mainwin
