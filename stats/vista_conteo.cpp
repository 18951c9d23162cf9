/*
 * Builds the count bar's values, captions and colour. A text above kDetailLimit is handed to
 * ViewOfLongText, which works from the length alone; any other is counted by ContarTexto. Both
 * paths share BandColor and CaptionFor, and link a value to its caption by slot number, so the
 * values must be listed in the order of kCaptions.
 */
#include "stats/vista_conteo.h"

#include <cstdint>

#include "stats/decimal.h"

namespace stats {
namespace {

struct Caption {
  std::u16string_view singular;
  std::u16string_view plural;
};

// In bar order: characters, letters, digits, spaces, words, lines.
constexpr std::array<Caption, kBarSlots> kCaptions = {{
    {u"CARACTER", u"CARACTERES"},
    {u"LETRA", u"LETRAS"},
    {u"N\u00DAMERO", u"N\u00DAMEROS"},  // Ú
    {u"ESPACIO", u"ESPACIOS"},
    {u"PALABRA", u"PALABRAS"},
    {u"RENGL\u00D3N", u"RENGLONES"},  // Ó in the singular only
}};

constexpr std::u16string_view kNotCounted = u"X";

// Both limits are inclusive: 2000 units are still near-white, 2001 and 10000 light yellow, 10001
// light red.
color::Color BandColor(std::size_t length) {
  if (length <= kPlainLimit) return kColorNearWhite;
  if (length <= kDetailLimit) return kColorLightYellow;
  return kColorLightRed;
}

std::u16string CaptionFor(std::size_t slot, bool singular) {
  const Caption& caption = kCaptions[slot];
  return std::u16string(singular ? caption.singular : caption.plural);
}

}  // namespace

VistaConteo ArmarVista(std::u16string_view texto) {
  if (texto.size() > kDetailLimit) return ViewOfLongText(texto.size());

  const Conteo conteo = ContarTexto(texto);
  // Lines are breaks plus one, so a text without breaks shows 1. The count is widened to 64 bits
  // before the addition.
  const std::array<std::int64_t, kBarSlots> values = {
      conteo.nCaracteres, conteo.nLetras,   conteo.nNumeros,
      conteo.nEspacios,   conteo.nPalabras, std::int64_t{conteo.nSaltos} + 1,
  };
  VistaConteo vista;
  vista.bDetalle = true;
  vista.lColor = BandColor(texto.size());
  for (std::size_t slot = 0; slot < values.size(); ++slot) {
    vista.sValor[slot] = Decimal(static_cast<std::uint64_t>(values[slot]));
    // Exactly 1 takes the singular; 0 takes the plural.
    vista.sSigno[slot] = CaptionFor(slot, values[slot] == 1);
  }
  return vista;
}

VistaConteo ViewOfLongText(std::size_t length) {
  VistaConteo vista;
  vista.bDetalle = false;
  vista.lColor = BandColor(length);
  vista.sValor[0] = Decimal(length);
  vista.sSigno[0] = CaptionFor(0, length == 1);
  for (std::size_t slot = 1; slot < vista.sValor.size(); ++slot) {
    vista.sValor[slot] = std::u16string(kNotCounted);
    vista.sSigno[slot] = CaptionFor(slot, false);
  }
  return vista;
}

}  // namespace stats
