// Readable failure messages for the counting records in GoogleTest.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "stats/conteo.h"
#include "stats/tally.h"
#include "stats/vista_conteo.h"

namespace stats {

// UTF-16 to UTF-8 for messages; an unpaired surrogate shows as \uXXXX.
std::string Printable(std::u16string_view text);

void PrintTo(const Conteo& conteo, std::ostream* out);
void PrintTo(const VistaConteo& vista, std::ostream* out);
void PrintTo(const Tally& tally, std::ostream* out);

}  // namespace stats
