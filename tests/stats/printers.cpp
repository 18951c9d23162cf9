/*
 * Turns UTF-16 text and the counting records into one-line UTF-8 for test messages. GoogleTest
 * finds the PrintTo overloads by argument-dependent lookup, so they belong in the namespace of the
 * records. The bar's overload sends its strings through Printable, which joins surrogate pairs,
 * escapes what would not show and leaves the encoding to AppendUtf8.
 */
#include "printers.h"

#include <cstdio>

namespace stats {
namespace {

// The lead byte tells the sequence length and each later byte carries six bits: U+00F1 becomes
// 0xC3 0xB1.
void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | code >> 6));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | code >> 12));
    out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | code >> 18));
    out.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

bool IsHigh(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLow(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string Printable(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (IsHigh(unit) && i + 1 < text.size() && IsLow(text[i + 1])) {
      // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600.
      AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00), out);
      ++i;
    } else if (IsHigh(unit) || IsLow(unit) || unit < 0x20) {
      // Six characters and the terminating NUL fit, since a 16-bit unit takes exactly four hex
      // digits.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(unit));
      out += escaped;
    } else {
      AppendUtf8(unit, out);
    }
  }
  return out;
}

void PrintTo(const Conteo& conteo, std::ostream* out) {
  *out << "{" << conteo.nCaracteres << ", " << conteo.nLetras << ", " << conteo.nNumeros << ", "
       << conteo.nEspacios << ", " << conteo.nPalabras << ", " << conteo.nSaltos << "}";
}

// The stream keeps std::hex until told otherwise, so std::dec has to follow the colour.
void PrintTo(const VistaConteo& vista, std::ostream* out) {
  *out << "{bDetalle " << vista.bDetalle << ", lColor 0x" << std::hex << vista.lColor << std::dec;
  for (std::size_t slot = 0; slot < vista.sValor.size(); ++slot) {
    *out << ", " << Printable(vista.sValor[slot]) << " " << Printable(vista.sSigno[slot]);
  }
  *out << "}";
}

void PrintTo(const Tally& tally, std::ostream* out) {
  *out << "{letters " << tally.letters << ", digits " << tally.digits << ", spaces " << tally.spaces
       << ", breaks " << tally.breaks << ", words " << tally.words << ", afterSeparator "
       << tally.afterSeparator << "}";
}

}  // namespace stats
