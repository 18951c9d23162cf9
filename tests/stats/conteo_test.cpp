#include "stats/conteo.h"

#include <gtest/gtest.h>

#include <string>

#include "printers.h"
#include "stats/reference.h"

namespace stats {
namespace {

using namespace std::string_literals;

struct CountCase {
  const char* name;
  std::u16string text;
  Conteo expected;  // nCaracteres, nLetras, nNumeros, nEspacios, nPalabras, nSaltos
};

void PrintTo(const CountCase& row, std::ostream* out) {
  *out << row.name;
}

const CountCase kCountCases[] = {
    {"Empty", u"", {0, 0, 0, 0, 0, 0}},
    {"ThreeSpaces", u"   ", {3, 0, 0, 3, 0, 0}},
    {"LeadingSpaceEndsNothing", u" a", {2, 1, 0, 1, 1, 0}},
    {"WordCountedAtSpaceNotAgainAtEnd", u"a ", {2, 1, 0, 1, 1, 0}},
    {"SecondSpaceInARowEndsNothing", u"a  b", {4, 2, 0, 2, 2, 0}},
    {"HolaMundo", u"Hola mundo", {10, 9, 0, 1, 2, 0}},
    {"CrLfSeparatesButIsNoSpace", u"a\r\nb", {4, 2, 0, 0, 2, 1}},
    {"CrLfAlone", u"\r\n", {2, 0, 0, 0, 0, 1}},
    {"TwoCrLf", u"\r\n\r\n", {4, 0, 0, 0, 0, 2}},
    {"LoneLfSeparatesButBreaksNoLine", u"a\nb", {3, 2, 0, 0, 2, 0}},
    {"TabSeparatesNothing", u"a\tb", {3, 2, 0, 0, 1, 0}},
    {"NoBreakSpaceSeparatesNothing", u"a\u00A0b", {3, 2, 0, 0, 1, 0}},
    {"EnyeIsALetterAccentedUIsNot", u"\u00F1and\u00FA", {5, 4, 0, 0, 1, 0}},
    {"NoAccentedVowelIsALetter", u"\u00C9l est\u00E1 aqu\u00ED", {12, 7, 0, 2, 3, 0}},
    {"Question", u"\u00BFQu\u00E9?", {5, 2, 0, 0, 1, 0}},
    {"DigitsInsideAWord", u"R2-D2", {5, 2, 2, 0, 1, 0}},
    {"CommaCountsNowhere", u"3,14", {4, 0, 3, 0, 1, 0}},
    {"Anio2012", u"a\u00F1o 2012", {8, 3, 4, 1, 2, 0}},
    {"LoneDashIsAWord", u"a - b", {5, 2, 0, 2, 3, 0}},
    {"EmptyLineAddsABreakButNoWord", u"hola\r\n\r\nmundo ", {14, 9, 0, 1, 2, 2}},
    {"SurrogatePairIsTwoUnitsOneWord", u"\U0001F600", {2, 0, 0, 0, 1, 0}},
    // Upper-casing is Unicode's, not ASCII's: dotless i and long s become
    // 'I' and 'S'; micro sign, y with diaeresis and sharp s become no letter.
    {"DotlessIAndLongSAreLetters", u"\u0131\u017F", {2, 2, 0, 0, 1, 0}},
    {"MicroYDiaeresisSharpSAreNot", u"\u00B5\u00FF\u00DF", {3, 0, 0, 0, 1, 0}},
    {"CapitalEnyeAndOtherDigitSets", u"\u00D1 \u00B2\u0663\uFF11", {5, 1, 0, 1, 2, 0}},
    {"UnpairedSurrogatesAndNul", u"\xD800 \xDFFFx\0"s, {5, 1, 0, 1, 2, 0}},
    {"CrAloneSeparates", u"a\rb", {3, 2, 0, 0, 2, 1}},
};

class ContarTextoTable : public ::testing::TestWithParam<CountCase> {};

TEST_P(ContarTextoTable, GivesTheCounts) {
  EXPECT_EQ(ContarTexto(GetParam().text), GetParam().expected);
}

// The reference must agree with the same table, or the differential test
// would compare against a wrong model.
TEST_P(ContarTextoTable, ReferenceGivesTheSameCounts) {
  EXPECT_EQ(reference::ContarTexto(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ContarTextoTable, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stats
