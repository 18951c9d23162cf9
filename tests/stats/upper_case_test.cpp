#include "stats/upper_case.h"

#include <gtest/gtest.h>

#include <string>

namespace stats {
namespace {

// The name also becomes the test's name, so it must be unique and hold only letters and digits.
struct UpperCase {
  const char* name;
  char16_t unit;
  char16_t upper;
};

void PrintTo(const UpperCase& row, std::ostream* out) {
  *out << row.name;
}

const UpperCase kUpperCases[] = {
    {"AsciiLower", u'a', u'A'},
    {"AsciiUpperStays", u'Z', u'Z'},
    {"Enye", u'\u00F1', u'\u00D1'},
    {"AAcute", u'\u00E1', u'\u00C1'},
    {"UDiaeresis", u'\u00FC', u'\u00DC'},
    {"DotlessI", u'\u0131', u'I'},
    {"LongS", u'\u017F', u'S'},
    {"MicroSignToGreekMu", u'\u00B5', u'\u039C'},
    {"YDiaeresisLeavesLatin1", u'\u00FF', u'\u0178'},
    {"SharpSHasNoOneUnitForm", u'\u00DF', u'\u00DF'},
    {"KelvinSignStays", u'\u212A', u'\u212A'},
    {"GreekFinalSigma", u'\u03C2', u'\u03A3'},
    {"FullwidthA", u'\uFF41', u'\uFF21'},
    {"DigitStays", u'7', u'7'},
    {"NulStays", u'\0', u'\0'},
    {"HighSurrogateStays", u'\xD801', u'\xD801'},
    {"LowSurrogateStays", u'\xDC28', u'\xDC28'},
    {"LastCodeUnitStays", u'\xFFFF', u'\xFFFF'},
};

class SimpleUpperTable : public ::testing::TestWithParam<UpperCase> {};

TEST_P(SimpleUpperTable, MapsOneUnitToOne) {
  // Compared as numbers, so that a failure prints code values even for surrogates.
  EXPECT_EQ(static_cast<unsigned>(SimpleUpper(GetParam().unit)),
            static_cast<unsigned>(GetParam().upper));
}

INSTANTIATE_TEST_SUITE_P(Units, SimpleUpperTable, ::testing::ValuesIn(kUpperCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Exactly these code units upper-case into the letters of the count, which
// the vectorised passes rely on.
TEST(SimpleUpper, OnlyLatinLettersEnyeDotlessIAndLongSBecomeCountedLetters) {
  std::u16string became_letters;
  // The counter is wider than a code unit: a char16_t would wrap from 0xFFFF to 0 and the loop
  // would never end.
  for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
    const char16_t upper = SimpleUpper(static_cast<char16_t>(unit));
    if ((upper >= u'A' && upper <= u'Z') || upper == u'\u00D1') {
      became_letters.push_back(static_cast<char16_t>(unit));
    }
  }
  // The sweep collects in ascending order, so the expected string must list its units in that
  // order too.
  EXPECT_EQ(became_letters,
            u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\u00D1\u00F1\u0131\u017F");
}

}  // namespace
}  // namespace stats
