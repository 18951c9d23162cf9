// The counting pass behind ContarTexto: raw 64-bit tallies of a text that may
// be fed in pieces, each piece continuing where the last one stopped. A word
// is a maximal run of code units that are not separators (unit_class.h), so a
// word is counted where one starts: at a non-separator that follows a
// separator or the start of the text.
//
// TallyPlain is the readable definition. The vectorised passes give the same
// tallies for every input (a test walks all 65536 code units through every
// lane and across block ends); TallyFast picks the best one the CPU runs.
// Nothing here saturates or converts to the Conteo's types.
#pragma once

#include <cstdint>
#include <string_view>

namespace stats {

struct Tally {
  std::uint64_t letters = 0;
  std::uint64_t digits = 0;
  std::uint64_t spaces = 0;
  std::uint64_t breaks = 0;  // carriage returns
  std::uint64_t words = 0;
  bool after_separator = true;  // the unit before the next piece separates words (or there is none)

  friend bool operator==(const Tally&, const Tally&) = default;
};

// One code unit at a time, through the class table.
void TallyPlain(std::u16string_view units, Tally& tally);

// The fastest pass this CPU supports.
void TallyFast(std::u16string_view units, Tally& tally);

}  // namespace stats
