// Every counting pass against the reference pass, the rules as written: every
// code unit in every lane of two steps (so also across the step boundary),
// pairs of neighbours in every lane, texts that cross the counters' block
// boundaries, and texts fed in pieces.
#include "stats/tally.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "passes.h"
#include "printers.h"
#include "random_text.h"
#include "stats/reference.h"

namespace stats {

namespace {

Conteo CountsOf(void (*pass)(std::u16string_view, Tally&), std::u16string_view text) {
  Tally tally;
  pass(text, tally);
  return ConteoOf(tally, text.size());
}

// The reference reads a unit only for what it counts and whether it ends a
// word, and both show in its counts between two units of one background (a
// letter or a space): units alike there count alike anywhere.
std::array<std::int32_t, 5> Signature(char16_t background, char16_t unit) {
  const Conteo alone = reference::ContarTexto(std::u16string{background, unit, background});
  return {alone.nLetras, alone.nNumeros, alone.nEspacios, alone.nPalabras, alone.nSaltos};
}

class CountingPass : public ::testing::TestWithParam<Pass> {
 protected:
  void SetUp() override {
    if (!GetParam().available()) GTEST_SKIP() << "the CPU lacks " << GetParam().name;
  }
};

// Two whole steps and one unit for the tail, all background but one probe:
// each of the 65536 code units in every lane of the first step, in the first
// lane of the second (which reads the step before it) and in the tail,
// between letters and between spaces. The reference's count of the whole
// text is computed once per signature of the probe.
TEST_P(CountingPass, EqualsTheReferenceForEveryCodeUnitInEveryLane) {
  const std::size_t step = GetParam().step_units;
  std::vector<std::size_t> positions;
  for (std::size_t position = 0; position <= step; ++position) positions.push_back(position);
  positions.push_back(2 * step);

  for (const char16_t background : {u'a', u' '}) {
    std::u16string text(2 * step + 1, background);
    for (const std::size_t position : positions) {
      std::map<std::array<std::int32_t, 5>, Conteo> expected;
      for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        text[position] = static_cast<char16_t>(unit);
        const auto [known, added] =
            expected.try_emplace(Signature(background, static_cast<char16_t>(unit)));
        if (added) known->second = reference::ContarTexto(text);
        const Conteo actual = CountsOf(GetParam().tally, text);
        if (actual != known->second) {
          FAIL() << "unit " << std::hex << static_cast<unsigned>(unit) << std::dec
                 << " at position " << position << " among '" << static_cast<char>(background)
                 << "': " << ::testing::PrintToString(actual) << " instead of "
                 << ::testing::PrintToString(known->second);
        }
      }
      text[position] = background;
    }
  }
}

// One probe alone counts the same wherever the pass puts its lane, so word
// starts also need neighbours: two units of one kind side by side among the
// other kind, at every pair of positions of two steps and into the tail. Lanes
// taken out of text order split the pair and count one word more or less.
TEST_P(CountingPass, EqualsTheReferenceForNeighboursInEveryLane) {
  const std::size_t step = GetParam().step_units;
  for (const auto& [background, pair] : {std::pair{u'a', u' '}, std::pair{u' ', u'a'},
                                         std::pair{u'\n', u'7'}, std::pair{u'\u0131', u'\r'}}) {
    std::u16string text(2 * step + 1, background);
    for (std::size_t position = 0; position + 1 < text.size(); ++position) {
      text[position] = text[position + 1] = pair;
      EXPECT_EQ(CountsOf(GetParam().tally, text), reference::ContarTexto(text))
          << "units " << position << " and " << position + 1 << " set to "
          << static_cast<unsigned>(pair) << " among " << static_cast<unsigned>(background);
      text[position] = text[position + 1] = background;
    }
  }
}

// Counters are flushed every block; a missed flush overflows a lane.
TEST_P(CountingPass, EqualsTheReferenceAcrossBlockBoundaries) {
  const std::u16string_view pieces[] = {u"a", u" ", u"a ", u"\r", u"\r\n", u"7", u"\u0131"};
  const std::size_t block_units = GetParam().block_units;
  std::mt19937 engine(4095);
  for (const std::size_t blocks : {1u, 2u, 3u, 17u}) {
    for (const std::size_t length : {blocks * block_units - 1, blocks * block_units,
                                     blocks * block_units + 1, blocks * kTableBlockUnits + 1}) {
      SCOPED_TRACE(::testing::Message() << "length " << length);
      for (const auto piece : pieces) {
        std::u16string text;
        while (text.size() < length) text += piece;
        text.resize(length);
        EXPECT_EQ(CountsOf(GetParam().tally, text), reference::ContarTexto(text));
      }
      const std::u16string text = RandomText(engine, length);
      EXPECT_EQ(CountsOf(GetParam().tally, text), reference::ContarTexto(text));
    }
  }
}

// A text fed in pieces gives the tally of the whole: the separator state
// carries from one piece to the next.
TEST_P(CountingPass, PiecesAddUpToTheWhole) {
  std::mt19937 engine(70);
  for (int round = 0; round < 50; ++round) {
    const std::u16string text = RandomText(engine, 3000);
    Tally pieces;
    for (std::size_t begin = 0; begin < text.size();) {
      const std::size_t size = engine() % 200;
      GetParam().tally(std::u16string_view(text).substr(begin, size), pieces);
      begin += size;
    }
    EXPECT_EQ(ConteoOf(pieces, text.size()), reference::ContarTexto(text));
  }
}

INSTANTIATE_TEST_SUITE_P(Passes, CountingPass, ::testing::ValuesIn(Passes()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stats
