// The vectorised passes against TallyPlain, the readable definition: every
// code unit in every lane of two steps (so also across the step boundary),
// pairs of neighbours in every lane, texts that cross the counters' block
// boundaries, and texts fed in pieces.
#include "stats/tally.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "printers.h"
#include "random_text.h"
#include "stats/unit_class.h"

namespace stats {

namespace {

struct Pass {
  const char* name;
  void (*tally)(std::u16string_view, Tally&);
  std::size_t step_units;  // code units the pass takes at once
  bool (*available)();
};

void PrintTo(const Pass& pass, std::ostream* out) {
  *out << pass.name;
}

#if defined(__x86_64__)
bool Always() {
  return true;
}
#endif

const std::vector<Pass>& Passes() {
  static const std::vector<Pass> passes = {
#if defined(__x86_64__)
    {"Sse2", TallySse2, kSse2StepUnits, Always},
    {"Avx2", TallyAvx2, kAvx2StepUnits, CpuHasAvx2},
#endif
  };
  return passes;
}

Tally TallyOf(void (*pass)(std::u16string_view, Tally&), std::u16string_view text) {
  Tally tally;
  pass(text, tally);
  return tally;
}

class VectorPass : public ::testing::TestWithParam<Pass> {
 protected:
  void SetUp() override {
    if (!GetParam().available()) GTEST_SKIP() << "the CPU lacks " << GetParam().name;
  }
};

// Two whole steps and one unit for the plain tail, all background but one
// probe: each of the 65536 code units in every lane of the first step, in the
// first lane of the second (which reads the step before it) and in the tail,
// between letters and between spaces. TallyPlain reads a unit only through
// its class, so its result is computed once per class of the probe.
TEST_P(VectorPass, EqualsPlainForEveryCodeUnitInEveryLane) {
  const std::size_t step = GetParam().step_units;
  std::vector<std::size_t> positions;
  for (std::size_t position = 0; position <= step; ++position) positions.push_back(position);
  positions.push_back(2 * step);

  const ClassTable& classes = GetClassTable();
  for (const char16_t background : {u'a', u' '}) {
    std::u16string text(2 * step + 1, background);
    for (const std::size_t position : positions) {
      std::map<UnitClass, Tally> plain;
      for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        text[position] = static_cast<char16_t>(unit);
        const auto [known, added] = plain.try_emplace(classes[unit]);
        if (added) known->second = TallyOf(TallyPlain, text);
        const Tally actual = TallyOf(GetParam().tally, text);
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
TEST_P(VectorPass, EqualsPlainForNeighboursInEveryLane) {
  const std::size_t step = GetParam().step_units;
  for (const auto& [background, pair] : {std::pair{u'a', u' '}, std::pair{u' ', u'a'},
                                         std::pair{u'\n', u'7'}, std::pair{u'\u0131', u'\r'}}) {
    std::u16string text(2 * step + 1, background);
    for (std::size_t position = 0; position + 1 < text.size(); ++position) {
      text[position] = text[position + 1] = pair;
      EXPECT_EQ(TallyOf(GetParam().tally, text), TallyOf(TallyPlain, text))
          << "units " << position << " and " << position + 1 << " set to "
          << static_cast<unsigned>(pair) << " among " << static_cast<unsigned>(background);
      text[position] = text[position + 1] = background;
    }
  }
}

// Counters are flushed every block; a missed flush overflows a lane.
TEST_P(VectorPass, EqualsPlainAcrossBlockBoundaries) {
  const std::u16string_view pieces[] = {u"a", u" ", u"a ", u"\r", u"\r\n", u"7", u"\u0131"};
  const std::size_t block_units = kVectorBlockSteps * GetParam().step_units;
  std::mt19937 engine(4095);
  for (const std::size_t blocks : {1u, 2u, 3u, 17u}) {
    for (const std::size_t length : {blocks * block_units - 1, blocks * block_units,
                                     blocks * block_units + 1, blocks * kPlainBlockUnits + 1}) {
      SCOPED_TRACE(::testing::Message() << "length " << length);
      for (const auto piece : pieces) {
        std::u16string text;
        while (text.size() < length) text += piece;
        text.resize(length);
        EXPECT_EQ(TallyOf(GetParam().tally, text), TallyOf(TallyPlain, text));
      }
      const std::u16string text = RandomText(engine, length);
      EXPECT_EQ(TallyOf(GetParam().tally, text), TallyOf(TallyPlain, text));
    }
  }
}

// A text fed in pieces gives the tally of the whole: the separator state
// carries from one piece to the next.
TEST_P(VectorPass, PiecesAddUpToTheWhole) {
  std::mt19937 engine(70);
  for (int round = 0; round < 50; ++round) {
    const std::u16string text = RandomText(engine, 3000);
    Tally pieces;
    for (std::size_t begin = 0; begin < text.size();) {
      const std::size_t size = engine() % 200;
      GetParam().tally(std::u16string_view(text).substr(begin, size), pieces);
      begin += size;
    }
    EXPECT_EQ(pieces, TallyOf(TallyPlain, text));
  }
}

INSTANTIATE_TEST_SUITE_P(Passes, VectorPass, ::testing::ValuesIn(Passes()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stats
