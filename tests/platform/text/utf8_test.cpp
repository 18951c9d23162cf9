// UTF-8 as the clipboard gives it, decoded to code units: every code point
// kept, NUL and U+FEFF included; each ill-formed part one U+FFFD.
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row: the bytes handed to DecodeUtf8 and the code units it must return. Both are sized
// strings compared whole, so a NUL inside or at the end counts like any other unit.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u16string units;
};

TEST(Utf8Test, DecodesEveryCodePointAndReplacesWhatIsNotUtf8) {
  using namespace std::string_literals;
  // Rows with NUL need the s suffix, since a plain literal would be cut at its first NUL. An
  // ill-formed part is the longest valid start of a sequence: E2 82 before z gives one U+FFFD, but
  // E0 80 AF gives three, as 80 cannot follow E0.
  const std::vector<DecodeCase> cases = {
      {"a trailing NUL stays", "ab\0"s, u"ab\0"s},
      {"a leading byte order mark stays",
       "\xEF\xBB\xBF"
       "ab",
       u"\uFEFFab"},
      {"NULs inside", "\0a\0\0"s, u"\0a\0\0"s},
      {"two, three and four bytes", "\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80", u"ñ€\U0001F600"},
      {"the last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"a lone continuation byte", "a\x80z", u"a\uFFFDz"},
      {"a cut sequence is one replacement", "\xE2\x82z", u"\uFFFDz"},
      {"a cut sequence at the end", "a\xF0\x9F\x98", u"a\uFFFD"},
      {"an overlong form", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"an overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"bytes that never begin one", "\xFE\xFF", u"\uFFFD\uFFFD"},
      {"empty", "", u""},
  };
  for (const DecodeCase& c : cases)
    EXPECT_EQ(platform::text::DecodeUtf8(c.bytes), c.units) << c.name;
}

}  // namespace
