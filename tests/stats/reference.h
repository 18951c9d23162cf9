// A deliberately plain second implementation of the counting rules and of the
// count bar, written step by step and without regard to speed: upper-case the
// code unit, classify it, append it (normalised) to sTexto, count a word where
// a space follows a non-space. Tests and the fuzzer compare the real code
// against it; it shares only SimpleUpper with the real code.
#pragma once

#include <string_view>

#include "stats/conteo.h"
#include "stats/vista_conteo.h"

namespace stats::reference {

Conteo ContarTexto(std::u16string_view texto);
VistaConteo ArmarVista(std::u16string_view texto);

}  // namespace stats::reference
