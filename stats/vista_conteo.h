// What the count bar shows for one text: six values, six captions, one colour,
// and whether the detailed count ran. Pure logic, no window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "color/color.h"
#include "stats/conteo.h"

namespace stats {

// The length bands of a text, in code units: up to kPlainLimit the bar is
// near-white and no busy notice shows; up to kDetailLimit it is light yellow
// and the detailed count still runs; above that it is light red and only the
// character count is shown.
inline constexpr std::size_t kPlainLimit = 2000;
inline constexpr std::size_t kDetailLimit = 10000;

// The one text colour of the bar's twelve labels, by band.
inline constexpr color::Color kColorNearWhite = color::rgb(250, 250, 250);
inline constexpr color::Color kColorLightYellow = color::rgb(250, 250, 150);
inline constexpr color::Color kColorLightRed = color::rgb(250, 150, 150);

inline constexpr int kBarSlots = 6;  // characters, letters, digits, spaces, words, lines

struct VistaConteo {
  bool bDetalle = false;
  std::array<std::u16string, kBarSlots> sValor;
  std::array<std::u16string, kBarSlots> sSigno;
  color::Color lColor = 0;

  friend bool operator==(const VistaConteo&, const VistaConteo&) = default;
};

// The bar for `texto`, of any length.
VistaConteo ArmarVista(std::u16string_view texto);

// The bar for a text known only by its length, for callers that must not read
// a long text: equal to ArmarVista(texto) for every texto of that length when
// length > kDetailLimit. Precondition: length > kDetailLimit.
VistaConteo ViewOfLongText(std::size_t length);

}  // namespace stats
