// The window's Resize handler: fits the editing area, the ruler and both bars
// to the window's outer size.
//
// Every value is read back from the platform at the step that uses it, so a
// step sees what the steps before it have set. Results are single-precision
// twips, not rounded: half twips go to the platform as computed, and so do
// negative positions, but for the count bar's, which stops at the top frame's
// left edge (count_bar::BarLeft). The whole pass is guarded: the first step that
// fails (the platform refuses a negative size, or a value that is not finite)
// ends the pass quietly and leaves what the earlier steps set. A minimised
// window is left alone. The handler keeps no state between passes and never
// touches another window.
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
constexpr Twips kButtonsShift = count_bar::kCentreShift;

}  // namespace

void frmEstand::Form_Resize() {
  try {
    if (WindowState() == platform::State::Minimized) return;

    frmeTexto.setHeight(Height() - kHeightNotForText);
    frmeTexto.setWidth(Width());
    txtCont.setHeight(frmeTexto.Height());
    txtCont.setWidth(frmeTexto.Width() - kWidthNotForTextBox);
    const Twips boxWidth = txtCont.Width();
    const Twips frameWidth = frmeTexto.Width();
    txtCont.setLeft(frameWidth / 2 - boxWidth / 2 + kTextBoxShift);
    lblRegla.setHeight(frmeTexto.Height());
    lnRegla.setY2(lblRegla.Height() + kRulerLineOverhang);

    frmeTCont.setWidth(Width());
    frmeBCont.setWidth(Width());
    frmeBCont.setTop(frmeTexto.Height() + frmeTCont.Height());
    frmeSCont.setLeft(count_bar::BarLeft(frmeTCont.Width(), frmeSCont.Width()));
    frmeLCont.setLeft(frmeBCont.Width() / 2 - frmeLCont.Width() / 2 - kButtonsShift);
    frmeTexto.setLeft(Width() / 2 - frmeTexto.Width() / 2);
  } catch (const std::exception&) {
    // The pass ends here; the next Resize starts again from the top.
  }
}

}  // namespace mainwin
