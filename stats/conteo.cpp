/*
 * Turns a text into its six counts: TallyFast fills a Tally, and ConteoOf narrows its totals to
 * the 32-bit fields of a Conteo.
 */
#include "stats/conteo.h"

#include <cstdint>
#include <limits>

#include "stats/tally.h"

namespace stats {
namespace {

// Compares while the count is still 64-bit, so 3000000000 becomes 2147483647 instead of turning
// negative.
std::int32_t Saturated(std::uint64_t count) {
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(count < kMax ? count : kMax);
}

}  // namespace

Conteo ConteoOf(const Tally& tally, std::size_t units) {
  Conteo conteo;
  conteo.nCaracteres = Saturated(units);
  conteo.nLetras = Saturated(tally.letters);
  conteo.nNumeros = Saturated(tally.digits);
  conteo.nEspacios = Saturated(tally.spaces);
  conteo.nPalabras = Saturated(tally.words);
  conteo.nSaltos = Saturated(tally.breaks);
  return conteo;
}

Conteo ContarTexto(std::u16string_view texto) {
  Tally tally;
  TallyFast(texto, tally);
  return ConteoOf(tally, texto.size());
}

}  // namespace stats
