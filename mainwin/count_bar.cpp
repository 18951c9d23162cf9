// uContar and eSize: the count bar's refresh and its spacing.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <stdexcept>

#include "mainwin/count_bar_layout.h"
#include "mainwin/frm_estand.h"
#include "stats/vista_conteo.h"

namespace mainwin {
namespace {

// The growth of lblCont(0) for a count of `digits` digits. It is a 16-bit
// quantity; a value beyond that range is a failure of the refresh, not a
// silently wrapped width.
platform::Twips GrowthFor(std::size_t digits) {
  const std::size_t extra = digits - count_bar::kDigitsInBaseWidth;
  constexpr std::size_t kMaxGrowth = std::numeric_limits<std::int16_t>::max();
  if (extra > kMaxGrowth / count_bar::kGrowthPerDigit) {
    throw std::overflow_error("count bar growth beyond 16 bits");
  }
  return static_cast<platform::Twips>(extra * count_bar::kGrowthPerDigit);
}

}  // namespace

// Any failing step ends the refresh where it stands: what was set stays on
// screen and the caller carries on as after a complete refresh.
void frmEstand::uContar() {
  try {
    // A long text is known by its length alone, so it is never copied.
    const std::size_t length = txtCont.TextLength();
    const stats::VistaConteo vista = length <= stats::kDetailLimit
                                         ? stats::ArmarVista(txtCont.Text())
                                         : stats::ViewOfLongText(length);
    lblCont(0).setCaption(vista.sValor[0]);
    for (int i = 0; i < stats::kBarSlots; ++i) {
      lblCont(i).setForeColor(vista.lColor);
      lblSign(i).setForeColor(vista.lColor);
    }
    for (int i = 1; i < stats::kBarSlots; ++i) lblCont(i).setCaption(vista.sValor[i]);
    for (int i = 0; i < stats::kBarSlots; ++i) lblSign(i).setCaption(vista.sSigno[i]);
    lblContar.setVisible(false);
    eSize();
    ++refreshes_;
  } catch (const std::exception&) {  // platform::Error among others
  }
}

// Every width starts again from its base, so a bar grown for a long count
// shrinks back once the count is shorter. Each position reads the one placed
// just before it. The widths are set once per refresh, base plus growth: a
// long count would otherwise shrink the bar's frame and grow it again on
// every tick, two real resizes for the window system.
void frmEstand::eSize() {
  platform::Label& first = lblCont(0);
  platform::Twips growth = 0;
  if (const std::size_t digits = first.Caption().size(); digits > count_bar::kDigitsInBaseWidth) {
    try {
      growth = GrowthFor(digits);
    } catch (...) {  // the bar is left at its base
      first.setWidth(count_bar::kValueWidth);
      frmeSCont.setWidth(count_bar::kBarWidth);
      throw;
    }
  }
  first.setWidth(count_bar::kValueWidth + growth);
  frmeSCont.setWidth(count_bar::kBarWidth + growth);

  for (int i = 0; i < stats::kBarSlots; ++i) {
    lblSign(i).setLeft(lblCont(i).Width() + lblCont(i).Left() + count_bar::kValueToCaption);
    if (i + 1 < stats::kBarSlots) {
      lblCont(i + 1).setLeft(lblSign(i).Width() + lblSign(i).Left() + count_bar::kCaptionToValue);
    }
  }

  frmeSCont.setLeft(count_bar::BarLeft(frmeTCont.Width(), frmeSCont.Width()));
}

}  // namespace mainwin
