/*
 * Checks the finished count bar: the value, caption and colour that ArmarVista gives for a text. A
 * table of cases covers small texts and both sides of the limits at 2000 and 10000 units, and
 * separate tests cover the byte order of the colour and the choice of singular or plural. The last
 * test holds ViewOfLongText, which sees only a length, to the same result as ArmarVista on whole
 * texts.
 */
#include "stats/vista_conteo.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "printers.h"
#include "random_text.h"

namespace stats {
namespace {

constexpr color::Color kNearWhite = color::rgb(250, 250, 250);
constexpr color::Color kLightYellow = color::rgb(250, 250, 150);
constexpr color::Color kLightRed = color::rgb(250, 150, 150);

enum Form { S, P };  // singular or plural caption

// Both caption arrays follow the slot order of the bar, which the values and captions of each case
// share: characters, letters, digits, spaces, words, lines.
const std::array<std::u16string, kBarSlots> kSingular = {u"CARACTER", u"LETRA",   u"N\u00DAMERO",
                                                         u"ESPACIO",  u"PALABRA", u"RENGL\u00D3N"};
const std::array<std::u16string, kBarSlots> kPlural = {u"CARACTERES", u"LETRAS",   u"N\u00DAMEROS",
                                                       u"ESPACIOS",   u"PALABRAS", u"RENGLONES"};

struct BarCase {
  const char* name;
  std::u16string text;
  std::array<std::u16string, kBarSlots> values;
  std::array<Form, kBarSlots> captions;
  color::Color color;
};

void PrintTo(const BarCase& row, std::ostream* out) {
  *out << row.name;
}

std::u16string Repeat(char16_t unit, std::size_t count) {
  return std::u16string(count, unit);
}

// Zero takes the plural, and lines are one more than breaks, so an empty text shows 1 line. A CR
// LF is two characters but one break and no space: a, CR, LF, b gives 4 characters, 2 words and 2
// lines. Above 10000 units only the length is shown; the other slots hold X with plural captions.
const BarCase kBarCases[] = {
    {"Empty", u"", {u"0", u"0", u"0", u"0", u"0", u"1"}, {P, P, P, P, P, S}, kNearWhite},
    {"OneLetter", u"a", {u"1", u"1", u"0", u"0", u"1", u"1"}, {S, S, P, P, S, S}, kNearWhite},
    {"OneSpace", u" ", {u"1", u"0", u"0", u"1", u"0", u"1"}, {S, P, P, S, P, S}, kNearWhite},
    {"OneDigit", u"7", {u"1", u"0", u"1", u"0", u"1", u"1"}, {S, P, S, P, S, S}, kNearWhite},
    {"CrAlone", u"\r", {u"1", u"0", u"0", u"0", u"0", u"2"}, {S, P, P, P, P, P}, kNearWhite},
    {"TwoLines", u"a\r\nb", {u"4", u"2", u"0", u"0", u"2", u"2"}, {P, P, P, P, P, P}, kNearWhite},
    {"Length2000IsNearWhite",
     Repeat(u'a', 2000),
     {u"2000", u"2000", u"0", u"0", u"1", u"1"},
     {P, P, P, P, S, S},
     kNearWhite},
    {"Length2001IsLightYellow",
     Repeat(u'a', 2001),
     {u"2001", u"2001", u"0", u"0", u"1", u"1"},
     {P, P, P, P, S, S},
     kLightYellow},
    {"Length10000IsStillCounted",
     Repeat(u'a', 10000),
     {u"10000", u"10000", u"0", u"0", u"1", u"1"},
     {P, P, P, P, S, S},
     kLightYellow},
    {"Length10001IsNotCounted",
     Repeat(u'a', 10001),
     {u"10001", u"X", u"X", u"X", u"X", u"X"},
     {P, P, P, P, P, P},
     kLightRed},
    {"Length100000IsNotCounted",
     Repeat(u'\r', 100000),
     {u"100000", u"X", u"X", u"X", u"X", u"X"},
     {P, P, P, P, P, P},
     kLightRed},
};

class ArmarVistaTable : public ::testing::TestWithParam<BarCase> {};

// The strings are compared through Printable so that a failure shows readable text, and
// SCOPED_TRACE names the slot it happened in.
TEST_P(ArmarVistaTable, ShowsValuesCaptionsAndColour) {
  const BarCase& row = GetParam();
  const VistaConteo vista = ArmarVista(row.text);
  EXPECT_EQ(vista.bDetalle, row.text.size() <= 10000);
  EXPECT_EQ(vista.lColor, row.color);
  for (std::size_t slot = 0; slot < kBarSlots; ++slot) {
    SCOPED_TRACE(::testing::Message() << "slot " << slot);
    EXPECT_EQ(Printable(vista.sValor[slot]), Printable(row.values[slot]));
    const auto& caption = row.captions[slot] == S ? kSingular[slot] : kPlural[slot];
    EXPECT_EQ(Printable(vista.sSigno[slot]), Printable(caption));
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, ArmarVistaTable, ::testing::ValuesIn(kBarCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The platform takes red in the low byte.
TEST(ArmarVista, ColourHasRedInTheLowByte) {
  // Light yellow is rgb(250, 250, 150): red 0xFA in the low byte, green 0xFA above it and blue
  // 0x96 on top.
  EXPECT_EQ(ArmarVista(Repeat(u'a', 2001)).lColor, 0x96FAFAu);
}

// A count of exactly one in a long text must still pick the singular.
TEST(ArmarVista, SingularFollowsEachCountAlone) {
  // The text has 3001 units, still within the detailed range. Its one digit and one space take the
  // singular, while the 7 and the long run of accented units make two words, hence the plural in
  // slot 4.
  const VistaConteo vista = ArmarVista(u"7 " + Repeat(u'\u00E1', 2999));
  EXPECT_EQ(Printable(vista.sValor[2]), "1");
  EXPECT_EQ(Printable(vista.sSigno[2]), Printable(kSingular[2]));
  EXPECT_EQ(Printable(vista.sSigno[3]), Printable(kSingular[3]));
  EXPECT_EQ(Printable(vista.sSigno[4]), Printable(kPlural[4]));
}

// Random contents show that above the limit nothing but the length matters; 10001 is the first
// length there.
TEST(ViewOfLongText, EqualsArmarVistaAboveTheLimit) {
  std::mt19937 engine(10001);
  for (const std::size_t length : {10001u, 10002u, 12345u, 65536u, 1000000u}) {
    const std::u16string text = RandomText(engine, length);
    SCOPED_TRACE(::testing::Message() << "length " << length);
    EXPECT_EQ(ViewOfLongText(length), ArmarVista(text));
  }
}

}  // namespace
}  // namespace stats
