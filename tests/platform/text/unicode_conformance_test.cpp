// Unicode's own conformance files, every line: the cluster boundaries of
// GraphemeBreakTest.txt (UAX #29) and the break opportunities of
// LineBreakTest.txt (UAX #14), each line's boundaries asked of the text
// store (as the editing and the layout ask) and of a plain view, next and
// previous boundaries agreeing with them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/grapheme_clusters.h"
#include "platform/text/line_break_opportunities.h"
#include "platform/text/text_buffer.h"

namespace {

using namespace platform::text;

// One line of a test file: its text and, at each code point's start and at
// the end, whether a boundary is there ("÷") or not ("×").
struct Sample {
  int line;
  std::string source;
  std::u16string text;
  std::vector<std::size_t> positions;
  std::vector<bool> boundaries;
};

void AppendCodePoint(char32_t code, std::u16string& text) {
  if (code < 0x10000) {
    text += static_cast<char16_t>(code);
    return;
  }
  code -= 0x10000;
  text += static_cast<char16_t>(0xD800 + (code >> 10));
  text += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
}

std::vector<Sample> ReadSamples(const char* path) {
  std::ifstream in(path);
  std::vector<Sample> samples;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream fields(line.substr(0, line.find('#')));
    Sample sample{number, line, {}, {}, {}};
    for (std::string field; fields >> field;) {
      if (field == "\xC3\xB7" || field == "\xC3\x97") {
        sample.positions.push_back(sample.text.size());
        sample.boundaries.push_back(field == "\xC3\xB7");
      } else {
        AppendCodePoint(static_cast<char32_t>(std::stoul(field, nullptr, 16)), sample.text);
      }
    }
    if (!sample.positions.empty()) samples.push_back(std::move(sample));
  }
  return samples;
}

TextBuffer StoreOf(const std::u16string& text) {
  TextBuffer store;
  store.insert(0, text);
  return store;
}

TEST(UnicodeConformanceTest, GraphemeClusterBoundaries) {
  const std::vector<Sample> samples = ReadSamples(ZURUVAR_GRAPHEME_BREAK_TEST);
  ASSERT_GT(samples.size(), 500u) << "read " << ZURUVAR_GRAPHEME_BREAK_TEST;
  int failing = 0;
  for (const Sample& sample : samples) {
    const TextBuffer store = StoreOf(sample.text);
    bool right = true;
    for (std::size_t index = 0; index < sample.positions.size(); ++index) {
      const std::size_t at = sample.positions[index];
      right = right && IsClusterBoundary(store, at) == sample.boundaries[index] &&
              IsClusterBoundary(sample.text, at) == sample.boundaries[index];
    }
    // Each boundary's next is the next boundary of the line, and back again.
    std::vector<std::size_t> stops{0};
    while (stops.back() < sample.text.size())
      stops.push_back(NextClusterBoundary(store, stops.back()));
    std::vector<std::size_t> expected;
    for (std::size_t index = 0; index < sample.positions.size(); ++index)
      if (sample.boundaries[index] || index == 0) expected.push_back(sample.positions[index]);
    right = right && stops == expected;
    for (std::size_t index = 1; index < stops.size(); ++index)
      right = right && PreviousClusterBoundary(sample.text, stops[index]) == stops[index - 1];
    if (!right) ++failing;
    EXPECT_TRUE(right) << "line " << sample.line << ": " << sample.source;
  }
  EXPECT_EQ(failing, 0);
}

TEST(UnicodeConformanceTest, LineBreakOpportunities) {
  const std::vector<Sample> samples = ReadSamples(ZURUVAR_LINE_BREAK_TEST);
  ASSERT_GT(samples.size(), 5000u) << "read " << ZURUVAR_LINE_BREAK_TEST;
  int failing = 0;
  for (const Sample& sample : samples) {
    const TextBuffer store = StoreOf(sample.text);
    bool right = true;
    // The files write "×" at the start (LB2) and "÷" at the end (LB3).
    for (std::size_t index = 0; index < sample.positions.size(); ++index) {
      const std::size_t at = sample.positions[index];
      right = right &&
              (LineBreakBefore(store, at) != LineBreak::None) == sample.boundaries[index] &&
              (LineBreakBefore(sample.text, at) != LineBreak::None) == sample.boundaries[index];
    }
    if (!right) ++failing;
    EXPECT_TRUE(right) << "line " << sample.line << ": " << sample.source;
  }
  EXPECT_EQ(failing, 0);
}

}  // namespace
