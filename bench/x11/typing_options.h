// The rows of the typing benchmark, as its command line chooses them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace xbench {

// Keeps the benchmark's help text beside the settings it describes. A TypingOptions starts out as
// the full run and ParseTypingOptions changes it from the command line, so an option left out
// keeps its default. The figures in parentheses repeat the initialisers of TypingOptions by hand:
// change one and the other has to follow.
inline constexpr char kTypingUsage[] =
    "usage: x11_typing_bench [options]; sizes take k and M (1M = 1000000)\n"
    "  --keys=LIST        text lengths in code units for the key rows (0,2000,10000,10001,1M,10M)\n"
    "  --layouts=LIST     lines (of 70 code units), line (one line), or both (lines,line)\n"
    "  --cursor-rows=LIST one-line lengths also typed into at the start and the middle (1M,10M)\n"
    "  --script-keys=LIST text lengths for key rows in lines of Arabic, Devanagari, CJK and emoji\n"
    "                     words (1M,10M)\n"
    "  --pairs=N          letter-and-BackSpace pairs per key row up to 100k units (10)\n"
    "  --big-pairs=N      pairs per longer key row (3)\n"
    "  --paste=LIST       megabytes of text in lines pasted into an empty box (1,10,100)\n"
    "  --paste-line=LIST  megabytes of one line pasted into an empty box (10)\n"
    "  --idle=SECONDS     idle time measured after each paste, the cursor still (5)\n"
    "  --blink-idle=SECONDS then idle time with the cursor blinking at its normal rate (5)\n"
    "  --copy=LIST        megabytes of text in lines selected, copied and read by xclip (100)\n"
    "  --csv=FILE         also write both tables as CSV\n"
    "An empty list skips those rows. A quick run:\n"
    "  x11_typing_bench --keys=0,10001 --cursor-rows= --script-keys= --pairs=5 --paste=1 "
    "--paste-line= --idle=1 --blink-idle=1 --copy=\n";

// The defaults are the full run.
struct TypingOptions {
  std::vector<std::size_t> keys{0, 2000, 10000, 10001, 1'000'000, 10'000'000};
  // Two flags and not a list, so the order in which layouts are named makes no difference. Both
  // are false after an empty --layouts=.
  bool lines = true;
  bool oneLine = true;
  std::vector<std::size_t> cursorRows{1'000'000, 10'000'000};
  std::vector<std::size_t> scriptKeys{1'000'000, 10'000'000};
  // A pair is two keys, so 10 pairs come to 20 timed keystrokes in a row.
  int pairs = 10;
  int bigPairs = 3;
  // Counted in megabytes, unlike the code units above: a 10 here is a far longer text than a 10 in
  // keys.
  std::vector<std::size_t> pasteMb{1, 10, 100};
  std::vector<std::size_t> pasteLineMb{10};
  int idleSeconds = 5;
  int blinkIdleSeconds = 5;
  std::vector<std::size_t> copyMb{100};
  std::string csv;
};

// False, with nothing else said, for an argument it does not know.
bool ParseTypingOptions(int argc, char** argv, TypingOptions& options);

}  // namespace xbench
