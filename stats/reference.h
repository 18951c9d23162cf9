// The reference pass: the counting rules and the count bar exactly as they are
// written, step by step and without regard to speed, so that anyone can check
// it against the rules line by line. For each code unit (UTF-16, always):
// upper-case it, classify it (the first test that holds wins), normalise CR
// and LF to a space, append it to sTexto, and count a word where a space
// follows something other than a space; after the last unit, count a word if
// sTexto does not end in a space.
//
// Every faster pass (tally.h) and the real ContarTexto and ArmarVista are
// proven equal to it by the tests and the fuzzer. It shares only SimpleUpper
// (the Unicode table) with them.
//
// Not here: speed. The program never calls it; it is linear, but allocates
// and takes about a hundred times as long as ContarTexto.
#pragma once

#include <string_view>

#include "stats/conteo.h"
#include "stats/vista_conteo.h"

namespace stats::reference {

Conteo ContarTexto(std::u16string_view texto);
VistaConteo ArmarVista(std::u16string_view texto);

}  // namespace stats::reference
