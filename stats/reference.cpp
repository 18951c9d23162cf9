/*
 * Counts a text one code unit at a time and builds from the counts the values, labels and colour
 * to show. ArmarVista calls ContarTexto only for texts of up to 10000 units; for longer ones it
 * keeps the length alone and puts X in the other slots. Neither function keeps state between
 * calls.
 */
#include "stats/reference.h"

#include <string>

#include "stats/upper_case.h"

namespace stats::reference {

Conteo ContarTexto(std::u16string_view texto) {
  const auto n = static_cast<std::int32_t>(texto.size());
  Conteo conteo;
  conteo.nCaracteres = n;
  std::u16string sTexto;
  for (std::int32_t i = 1; i <= n; ++i) {
    char16_t unit = SimpleUpper(texto[static_cast<std::size_t>(i - 1)]);

    if ((unit >= u'A' && unit <= u'Z') || unit == u'\u00D1') {
      conteo.nLetras += 1;
    } else if (unit >= u'0' && unit <= u'9') {
      conteo.nNumeros += 1;
    } else if (unit == u' ') {
      conteo.nEspacios += 1;
    } else if (unit == u'\r') {
      conteo.nSaltos += 1;
      unit = u' ';
    }

    // LF falls in none of the classes above, yet it separates words.
    if (unit == u'\r' || unit == u'\n') unit = u' ';
    sTexto.push_back(unit);

    // A word is counted at the space that ends it. In "A", CR, LF, "B" the CR closes the first
    // word, and the LF adds nothing because a space already precedes it.
    if (i > 1 && unit == u' ' && sTexto[static_cast<std::size_t>(i - 2)] != u' ') {
      conteo.nPalabras += 1;
    }
  }
  // A word that reaches the end of the text has no space after it; the test of n keeps back() off
  // an empty string.
  if (n >= 1 && sTexto.back() != u' ') conteo.nPalabras += 1;
  return conteo;
}

namespace {

std::u16string Decimal(long long value) {
  std::u16string text;
  for (char digit : std::to_string(value)) text.push_back(static_cast<char16_t>(digit));
  return text;
}

}  // namespace

VistaConteo ArmarVista(std::u16string_view texto) {
  const auto length = static_cast<long long>(texto.size());
  VistaConteo vista;
  vista.bDetalle = length <= 10000;

  Conteo conteo;
  if (vista.bDetalle) {
    conteo = ContarTexto(texto);
  } else {
    conteo.nCaracteres = static_cast<std::int32_t>(length);
  }

  vista.sValor[0] = Decimal(length);
  if (length <= 2000) {
    vista.lColor = color::rgb(250, 250, 250);
  } else if (length <= 10000) {
    vista.lColor = color::rgb(250, 250, 150);
  } else {
    vista.lColor = color::rgb(250, 150, 150);
  }

  if (vista.bDetalle) {
    vista.sValor[1] = Decimal(conteo.nLetras);
    vista.sValor[2] = Decimal(conteo.nNumeros);
    vista.sValor[3] = Decimal(conteo.nEspacios);
    vista.sValor[4] = Decimal(conteo.nPalabras);
    vista.sValor[5] = Decimal(conteo.nSaltos + 1LL);
  } else {
    for (int slot = 1; slot <= 5; ++slot) vista.sValor[static_cast<std::size_t>(slot)] = u"X";
  }

  vista.sSigno[0] = length == 1 ? u"CARACTER" : u"CARACTERES";
  vista.sSigno[1] = conteo.nLetras == 1 ? u"LETRA" : u"LETRAS";
  vista.sSigno[2] = conteo.nNumeros == 1 ? u"N\u00DAMERO" : u"N\u00DAMEROS";
  vista.sSigno[3] = conteo.nEspacios == 1 ? u"ESPACIO" : u"ESPACIOS";
  vista.sSigno[4] = conteo.nPalabras == 1 ? u"PALABRA" : u"PALABRAS";
  // Without detail nSaltos is 0 merely because nothing was counted, so the X is checked first to
  // keep the plural.
  vista.sSigno[5] = vista.sValor[5] != u"X" && conteo.nSaltos == 0 ? u"RENGL\u00D3N" : u"RENGLONES";
  return vista;
}

}  // namespace stats::reference
