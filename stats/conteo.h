// The six counts of one text, and the function that counts them.
//
// Text is UTF-16 code units, always: a character is one code unit, a surrogate
// pair counts two, and a line break typed in the text box (CR LF) counts two.
// The rules are narrow on purpose: only 'A'..'Z' and 'Ñ' (after the simple
// Unicode upper-case mapping) are letters, only '0'..'9' are digits, only
// U+0020 is a space, only CR makes a line break, and words are separated by
// space, CR and LF alone. This header knows nothing of windows.
#pragma once

#include <cstdint>
#include <string_view>

namespace stats {

struct Conteo {
  std::int32_t nCaracteres = 0;  // length in code units
  std::int32_t nLetras = 0;
  std::int32_t nNumeros = 0;
  std::int32_t nEspacios = 0;
  std::int32_t nPalabras = 0;  // maximal runs of code units other than space, CR and LF
  std::int32_t nSaltos = 0;    // carriage returns; the bar shows nSaltos + 1 lines

  friend bool operator==(const Conteo&, const Conteo&) = default;
};

// Counts `texto` in one linear pass. Meant for texts of at most kDetailLimit
// code units (see vista_conteo.h); longer ones are counted all the same, with
// the counts saturating at INT32_MAX.
Conteo ContarTexto(std::u16string_view texto);

}  // namespace stats
