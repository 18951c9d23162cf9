// libFuzzer target: arbitrary bytes, read as little-endian UTF-16 code units,
// through ContarTexto and ArmarVista and through every counting pass this CPU
// runs (fed in two pieces), each checked against the step-by-step
// reference. Any difference aborts with both results printed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "passes.h"
#include "printers.h"
#include "stats/conteo.h"
#include "stats/reference.h"
#include "stats/tally.h"
#include "stats/vista_conteo.h"

namespace {

std::u16string UnitsOf(const std::uint8_t* data, std::size_t size) {
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  }
  return units;
}

template <typename Value>
void CheckEqual(const char* what, const Value& actual, const Value& expected) {
  if (actual == expected) return;
  std::cerr << what << " differs from the reference\n  actual:   ";
  stats::PrintTo(actual, &std::cerr);
  std::cerr << "\n  expected: ";
  stats::PrintTo(expected, &std::cerr);
  std::cerr << "\n";
  std::abort();
}

// Each pass's counts of `text` fed in two pieces, split where its first unit
// says (at 0 the whole text is the second piece).
void CheckPasses(std::u16string_view text, const stats::Conteo& expected) {
  const std::size_t head = text.empty() ? 0 : text[0] % (text.size() + 1);
  for (const stats::Pass& pass : stats::Passes()) {
    if (!pass.available()) continue;
    stats::Tally tally;
    pass.tally(text.substr(0, head), tally);
    pass.tally(text.substr(head), tally);
    CheckEqual(pass.name, stats::ConteoOf(tally, text.size()), expected);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = UnitsOf(data, size);
  const stats::Conteo expected = stats::reference::ContarTexto(text);
  CheckEqual("ContarTexto", stats::ContarTexto(text), expected);
  CheckPasses(text, expected);
  const stats::VistaConteo vista = stats::ArmarVista(text);
  CheckEqual("ArmarVista", vista, stats::reference::ArmarVista(text));
  if (text.size() > stats::kDetailLimit) {
    CheckEqual("ViewOfLongText", stats::ViewOfLongText(text.size()), vista);
  }
  return 0;
}
