// The typing benchmark's command line: sizes with their suffixes, lists
// (empty ones skip rows), layouts, counts, and what it refuses.
#include "typing_options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace xbench {
namespace {

// Checks ParseTypingOptions with argument lists built the way a program receives them. This helper
// puts a program name in front, since the options begin at argv[1], and only then collects the
// pointers, because the insertion can move the strings. The vector is taken by value so that the
// parser gets writable characters that live until it returns. No null pointer ends the array, so
// argc alone bounds it. One parameterised suite feeds it command lines to accept, the other single
// arguments to refuse.
bool Parse(std::vector<std::string> arguments, TypingOptions& options) {
  arguments.insert(arguments.begin(), "x11_typing_bench");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  return ParseTypingOptions(static_cast<int>(argv.size()), argv.data(), options);
}

// One accepted command line and the values expected after it. Fields that the arguments leave
// alone are listed with their defaults, so a case also catches an option that disturbs another
// one's rows.
struct Accepted {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::size_t> keys;
  bool lines;
  bool oneLine;
  std::vector<std::size_t> pasteMb;
  int pairs;
};

class AcceptedTest : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedTest, GivesTheRows) {
  const Accepted& c = GetParam();
  TypingOptions options;
  ASSERT_TRUE(Parse(c.arguments, options));
  EXPECT_EQ(options.keys, c.keys);
  EXPECT_EQ(options.lines, c.lines);
  EXPECT_EQ(options.oneLine, c.oneLine);
  EXPECT_EQ(options.pasteMb, c.pasteMb);
  EXPECT_EQ(options.pairs, c.pairs);
}

// Written out again, not read from a default TypingOptions, so that a change to the default list
// fails here.
const std::vector<std::size_t> kFullKeys{0, 2000, 10000, 10001, 1'000'000, 10'000'000};

// The first field of a case becomes part of the test's name, so it takes letters, digits and
// underscores only and must not occur twice. In the suffixes case 10k comes out as 10'000 and 1M
// as 1'000'000.
INSTANTIATE_TEST_SUITE_P(
    TypingOptions, AcceptedTest,
    testing::Values(
        Accepted{"none_is_the_full_run", {}, kFullKeys, true, true, {1, 10, 100}, 10},
        Accepted{
            "suffixes", {"--keys=7,10k,1M"}, {7, 10'000, 1'000'000}, true, true, {1, 10, 100}, 10},
        Accepted{"empty_lists_skip", {"--keys=", "--paste="}, {}, true, true, {}, 10},
        Accepted{"no_layout", {"--layouts="}, kFullKeys, false, false, {1, 10, 100}, 10},
        Accepted{"one_layout", {"--layouts=line"}, kFullKeys, false, true, {1, 10, 100}, 10},
        Accepted{"both_layouts_any_order",
                 {"--layouts=line,lines"},
                 kFullKeys,
                 true,
                 true,
                 {1, 10, 100},
                 10},
        Accepted{"the_last_of_an_option_wins",
                 {"--pairs=4", "--pairs=2"},
                 kFullKeys,
                 true,
                 true,
                 {1, 10, 100},
                 2}),
    [](const testing::TestParamInfo<Accepted>& info) { return std::string(info.param.name); });

// The idle and copy rows, apart from the table above.
TEST(TypingOptions, IdleAndCopyRows) {
  TypingOptions full;
  ASSERT_TRUE(Parse({}, full));
  EXPECT_EQ(full.blinkIdleSeconds, 5);
  EXPECT_EQ(full.copyMb, std::vector<std::size_t>{100});
  // A fresh object for each parse, so that nothing carries over from the command line before.
  TypingOptions chosen;
  ASSERT_TRUE(Parse({"--blink-idle=0", "--copy=1,10"}, chosen));
  EXPECT_EQ(chosen.blinkIdleSeconds, 0);
  EXPECT_EQ(chosen.copyMb, (std::vector<std::size_t>{1, 10}));
  TypingOptions none;
  ASSERT_TRUE(Parse({"--copy="}, none));
  EXPECT_TRUE(none.copyMb.empty());
}

struct Refused {
  const char* name;
  std::string argument;
  // Names the case by its argument in test lists, not by its bytes.
  friend void PrintTo(const Refused& refused, std::ostream* out) { *out << refused.argument; }
};

class RefusedTest : public testing::TestWithParam<Refused> {};

// One argument a case, so a refusal can only come from that argument.
TEST_P(RefusedTest, IsRefused) {
  TypingOptions options;
  EXPECT_FALSE(Parse({GetParam().argument}, options));
}

// An empty item within a list, as in 1,,2, is refused although a wholly empty list is accepted
// above.
INSTANTIATE_TEST_SUITE_P(
    TypingOptions, RefusedTest,
    testing::Values(Refused{"unknown_option", "--speed=3"}, Refused{"no_value", "--keys"},
                    Refused{"help", "--help"}, Refused{"negative_size", "--keys=-1"},
                    Refused{"signed_size", "--keys=+5"}, Refused{"unknown_suffix", "--keys=1G"},
                    Refused{"fraction", "--paste=1.5"}, Refused{"empty_item", "--keys=1,,2"},
                    Refused{"unknown_layout", "--layouts=lines,words"},
                    Refused{"negative_count", "--pairs=-2"},
                    Refused{"count_with_text", "--idle=5s"},
                    Refused{"blink_count_with_text", "--blink-idle=1s"},
                    Refused{"copy_fraction", "--copy=0.5"}),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xbench
