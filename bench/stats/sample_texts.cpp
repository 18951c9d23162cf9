/*
 * Builds the benchmark texts by appending words and separators until the wanted length is reached,
 * then cutting to it. Two texts pick from fixed word lists through one shared generator; the third
 * draws its letters one by one. The seeds are constants, so the same length gives the same text.
 */
#include "sample_texts.h"

#include <cstdint>
#include <random>
#include <string_view>

namespace stats::bench {
namespace {

constexpr std::u16string_view kSpanishWords[] = {
    u"el",
    u"a\u00F1o",
    u"ni\u00F1o",
    u"est\u00E1",
    u"canci\u00F3n",
    u"pa\u00EDs",
    u"ma\u00F1ana",
    u"r\u00E1pido",
    u"ping\u00FCino",
    u"\u00BFqu\u00E9?",
    u"Espa\u00F1a",
    u"2012",
    u"3,14",
    u"de",
    u"la",
    u"casa",
    u"\u00E1rbol",
    u"coraz\u00F3n",
    u"\u00A1hola!",
    u"mundo,",
    u"se\u00F1or",
    u"cami\u00F3n.",
    u"25",
    u"\u00FAltimo",
};

// As many entries as the Spanish list, in the same order of meaning, so one sequence picks
// matching words from both.
constexpr std::u16string_view kAsciiWords[] = {
    u"the",  u"year",  u"child",  u"is",     u"song", u"land",   u"morning", u"quick",
    u"bird", u"what",  u"Spain",  u"2012",   u"3.14", u"of",     u"a",       u"house",
    u"tree", u"heart", u"hello!", u"world,", u"sir",  u"truck.", u"25",      u"last",
};

constexpr std::size_t kLineUnits = 70;

// A fixed linear congruential sequence: the same text on every machine.
template <std::size_t kCount>
std::u16string Prose(const std::u16string_view (&words)[kCount], std::size_t units) {
  std::uint32_t state = 12345;
  std::u16string text;
  std::size_t line_start = 0;
  while (text.size() < units) {
    state = state * 1664525u + 1013904223u;
    // The low bits of such a sequence repeat after a few steps, so the index comes from the high
    // half. The first state is 87628868, whose high half 1337 leaves 17 modulo 24: "corazón" or
    // "heart".
    text += words[(state >> 16) % kCount];
    if (text.size() - line_start >= kLineUnits) {
      text += u"\r\n";
      line_start = text.size();
    } else {
      text += u' ';
    }
  }
  // The loop can overshoot by part of a word or separator; callers get exactly `units`.
  text.resize(units);
  return text;
}

constexpr std::u16string_view kSpanishLetters =
    u"abcdefghijklmnopqrstuvwxyz\u00F1\u00E1\u00E9\u00ED\u00F3\u00FA\u00FC"
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

std::u16string RandomSpanishText(std::size_t units) {
  std::mt19937 engine(2026);  // the standard fixes its sequence; no distribution is used
  std::u16string text;
  std::size_t line_start = 0;
  while (text.size() < units) {
    const std::size_t letters = 2 + engine() % 9;
    for (std::size_t i = 0; i < letters; ++i) {
      // One draw decides between digit and letter, a second picks it; adding or reordering draws
      // changes the text that follows.
      text += engine() % 20 == 0 ? static_cast<char16_t>(u'0' + engine() % 10)
                                 : kSpanishLetters[engine() % kSpanishLetters.size()];
    }
    if (engine() % 8 == 0) text += u',';
    if (text.size() - line_start >= kLineUnits) {
      text += u"\r\n";
      line_start = text.size();
    } else {
      text += u' ';
    }
  }
  text.resize(units);
  return text;
}

std::u16string SpanishLikeText(std::size_t units) {
  return Prose(kSpanishWords, units);
}

std::u16string AsciiText(std::size_t units) {
  return Prose(kAsciiWords, units);
}

}  // namespace stats::bench
