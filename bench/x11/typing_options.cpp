/*
 * Reads name=value arguments into TypingOptions and stops at the first one it cannot take. Lists
 * are cut at commas by Words, then read word by word as sizes or layouts, while counts are single
 * numbers. Options that are not named keep the values the caller passed in. After a false return
 * some options may already be overwritten.
 */
#include "typing_options.h"

#include <algorithm>
#include <cstdlib>

namespace xbench {

namespace {

// "2000", "10k", "1M".
bool ParseSize(const std::string& word, std::size_t& size) {
  // strtoull would take a sign, and wrap "-1" round to a huge size.
  if (word.empty() || word[0] < '0' || word[0] > '9') return false;
  char* end = nullptr;
  const unsigned long long number = std::strtoull(word.c_str(), &end, 10);
  const std::string suffix(end);
  // The whole rest of the word must match: "10k" gives 10 * 1000 = 10000, while "10kb" or "10K"
  // gets scale 0 and is refused.
  const std::size_t scale = suffix == "k"    ? 1000
                            : suffix == "M"  ? 1'000'000
                            : suffix.empty() ? 1
                                             : 0;
  size = static_cast<std::size_t>(number) * scale;
  return scale != 0;
}

std::vector<std::string> Words(const std::string& list) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start < list.size();) {
    // Without a further comma find returns npos, which min turns into the list's end. "1,,2"
    // yields an empty word in the middle, which the parsers refuse, but "1," yields just "1".
    const std::size_t comma = std::min(list.find(',', start), list.size());
    words.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return words;
}

bool ParseSizes(const std::string& list, std::vector<std::size_t>& sizes) {
  // The list given replaces the one already there; an empty list is accepted and leaves no sizes.
  sizes.clear();
  for (const std::string& word : Words(list)) {
    std::size_t size = 0;
    if (!ParseSize(word, size)) return false;
    sizes.push_back(size);
  }
  return true;
}

bool ParseLayouts(const std::string& list, TypingOptions& options) {
  // Both go off first, so "lines" alone also turns oneLine off.
  options.lines = options.oneLine = false;
  for (const std::string& word : Words(list)) {
    if (word == "lines") {
      options.lines = true;
    } else if (word == "line") {
      options.oneLine = true;
    } else {
      return false;
    }
  }
  return true;
}

bool ParseCount(const std::string& word, int& count) {
  char* end = nullptr;
  const long number = std::strtol(word.c_str(), &end, 10);
  count = static_cast<int>(number);
  // Refuses an empty word, trailing characters as in "20x", and numbers outside 0 to 99999. The
  // range is checked on the long, since the int may have lost high bits.
  return end != word.c_str() && *end == '\0' && number >= 0 && number < 100000;
}

}  // namespace

bool ParseTypingOptions(int argc, char** argv, TypingOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos) return false;
    const std::string name = argument.substr(0, equals);
    // Cut at the first equals sign, so a value may contain others.
    const std::string value = argument.substr(equals + 1);
    bool good = true;
    if (name == "--keys") {
      good = ParseSizes(value, options.keys);
    } else if (name == "--layouts") {
      good = ParseLayouts(value, options);
    } else if (name == "--cursor-rows") {
      good = ParseSizes(value, options.cursorRows);
    } else if (name == "--script-keys") {
      good = ParseSizes(value, options.scriptKeys);
    } else if (name == "--pairs") {
      good = ParseCount(value, options.pairs);
    } else if (name == "--big-pairs") {
      good = ParseCount(value, options.bigPairs);
    } else if (name == "--paste") {
      good = ParseSizes(value, options.pasteMb);
    } else if (name == "--paste-line") {
      good = ParseSizes(value, options.pasteLineMb);
    } else if (name == "--idle") {
      good = ParseCount(value, options.idleSeconds);
    } else if (name == "--blink-idle") {
      good = ParseCount(value, options.blinkIdleSeconds);
    } else if (name == "--copy") {
      good = ParseSizes(value, options.copyMb);
    } else if (name == "--csv") {
      options.csv = value;
    } else {
      good = false;
    }
    if (!good) return false;
  }
  return true;
}

}  // namespace xbench
