// The shapers' cache of laid-out lines holds about what is on screen: a line
// used since the older generation began is kept, one not used for a whole
// generation is made again, and a value that could not be made is not kept.
#include "platform/text/two_generation_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using platform::text::TwoGenerationCache;

// A cache of three values a generation, counting what it had to make.
struct Counted {
  TwoGenerationCache<std::u16string> cache{3};
  int made = 0;

  std::u16string* find(const std::u16string& key) {
    return cache.find(key, [&] {
      ++made;
      return std::make_unique<std::u16string>(key);
    });
  }
};

TEST(TwoGenerationCacheTest, KeepsWhatWasUsedWithinAGenerationAndMakesTheRestAgain) {
  Counted lines;
  for (const char16_t* key : {u"a", u"b", u"c"}) lines.find(key);
  EXPECT_EQ(lines.made, 3);
  std::u16string* a = lines.find(u"a");
  EXPECT_EQ(lines.made, 3) << "a value of the current generation is not made again";
  EXPECT_EQ(*a, u"a");

  // "d" begins a new generation; "a", used again, comes along into it.
  lines.find(u"d");
  EXPECT_EQ(lines.find(u"a"), a) << "the same value, moved, not made again";
  EXPECT_EQ(lines.made, 4);
  lines.find(u"e");  // the new generation is full: a, d, e
  lines.find(u"f");  // another begins; b and c, unused for a generation, go
  lines.find(u"b");
  EXPECT_EQ(lines.made, 7) << "b was made again";
}

TEST(TwoGenerationCacheTest, AValueThatCouldNotBeMadeIsNotKept) {
  TwoGenerationCache<int> cache{4};
  int asked = 0;
  const auto none = [&] {
    ++asked;
    return std::unique_ptr<int>();
  };
  EXPECT_EQ(cache.find(u"x", none), nullptr);
  EXPECT_EQ(cache.find(u"x", none), nullptr);
  EXPECT_EQ(asked, 2);
  int* made = cache.find(u"x", [] { return std::make_unique<int>(7); });
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(*made, 7);
  EXPECT_EQ(cache.find(u"x", none), made);
}

}  // namespace
