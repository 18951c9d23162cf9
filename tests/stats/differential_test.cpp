// The real counter and bar against the step-by-step reference, on seeded
// random texts around the lengths where the rules or the bands change.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>

#include "printers.h"
#include "random_text.h"
#include "stats/conteo.h"
#include "stats/reference.h"
#include "stats/vista_conteo.h"

namespace stats {
namespace {

// Band limits and their neighbours, plus lengths past the counter's internal
// 65535-unit blocks.
constexpr std::size_t kLengths[] = {0,    1,     2,     3,     1999,  2000,  2001, 2002,
                                    9999, 10000, 10001, 10002, 65535, 65536, 70001};
constexpr int kTextsPerLength = 40;

TEST(Differential, CountsAndBarMatchTheReference) {
  std::mt19937 engine(20120);
  for (const std::size_t length : kLengths) {
    for (int round = 0; round < kTextsPerLength; ++round) {
      const std::u16string text = RandomText(engine, length);
      SCOPED_TRACE(::testing::Message() << "length " << length << ", round " << round);
      ASSERT_EQ(ContarTexto(text), reference::ContarTexto(text));
      ASSERT_EQ(ArmarVista(text), reference::ArmarVista(text));
    }
  }
}

// Texts of one repeated piece stress one rule at a time over a long stretch.
TEST(Differential, RepeatedPiecesMatchTheReference) {
  const std::u16string_view pieces[] = {u"a",  u" ",  u"\r\n",   u"\n",         u"\r",
                                        u"a ", u" a", u"\xD800", u"\U0001F600", u"\u00F1\t"};
  for (const auto piece : pieces) {
    std::u16string text;
    while (text.size() < 70000) text += piece;
    SCOPED_TRACE(Printable(piece));
    EXPECT_EQ(ContarTexto(text), reference::ContarTexto(text));
    EXPECT_EQ(ArmarVista(text.substr(0, 10000)), reference::ArmarVista(text.substr(0, 10000)));
  }
}

}  // namespace
}  // namespace stats
