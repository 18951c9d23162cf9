// The line-number ruler as a picture shows it: the runs of rows that hold the
// ruler's digits and the text box's lines, so a test can tell whether each
// digit stands beside its screen line. A picture may have more pixels than
// the form has device-independent ones (a scaled screen): `scale` is how many
// of its pixels make one of the form's.
#pragma once

#include <string>
#include <vector>

#include "driver.h"
#include "mainwin/frm_estand.h"

namespace ruler_probe {

// A run of pixel rows that hold ink, in the picture's pixels, bottom
// exclusive.
struct Band {
  int top;
  int bottom;
  double centre() const { return (top + bottom) / 2.0; }
};

// The ruler's digits, left of the separator line that crosses the label.
std::vector<Band> RulerDigits(const mainwin::frmEstand& window, const driver::Image& shot,
                              double scale = 1);
// The box's lines as drawn, its scroll bar left out.
std::vector<Band> BoxLines(const mainwin::frmEstand& window, const driver::Image& shot,
                           double scale = 1);

// Forty lines, each the digit the ruler shows beside it, so the two inks
// have the same shape.
std::u16string NumberedLines();

}  // namespace ruler_probe
