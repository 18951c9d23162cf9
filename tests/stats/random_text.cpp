/*
 * Builds a text by appending weighted pieces, or now and then a raw code unit, until the length is
 * reached; equal engine states give equal texts.
 */
#include "random_text.h"

#include <iterator>
#include <string_view>

namespace stats {
namespace {

// Weighted by repetition: words and separators dominate, oddities are rarer.
constexpr std::u16string_view kPieces[] = {
    u"a",      u"e",          u"o",      u"s",       u"n",
    u"Z",      u"x",          u"Q",      u"\u00F1",  u"\u00D1",
    u"\u00E1", u"\u00E9",     u"\u00ED", u"\u00F3",  u"\u00FA",
    u"\u00FC", u"\u00C1",     u"\u00C7", u"\u0131",  u"\u017F",
    u"\u00B5", u"\u00FF",     u"\u00DF", u"0",       u"7",
    u"9",      u" ",          u" ",      u"  ",      u"\r",
    u"\n",     u"\r\n",       u"\t",     u"\u00A0",  u"\xD800",
    u"\xDC00", u"\U0001F600", u"-",      u"\u00BF?", std::u16string_view{u"\0", 1},
};

}  // namespace

std::u16string RandomText(std::mt19937& engine, std::size_t length) {
  std::u16string text;
  // No piece is longer than two units, so the text never outgrows this before the final cut.
  text.reserve(length + 2);
  while (text.size() < length) {
    // One draw serves both choices: its low four bits pick the branch, higher bits the piece or
    // the unit.
    const std::uint32_t draw = engine();
    if (draw % 16 == 0) {
      text.push_back(static_cast<char16_t>(draw >> 16));  // any code unit at all
    } else {
      text += kPieces[(draw >> 4) % std::size(kPieces)];
    }
  }
  text.resize(length);
  return text;
}

}  // namespace stats
