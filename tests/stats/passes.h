// Every counting pass of stats/tally.h with what its tests need to know of it:
// shared by tally_test and the fuzz target stats_fuzz, so that a new pass
// added here is proven by both.
#pragma once

#include <cstddef>
#include <ostream>
#include <string_view>
#include <vector>

#include "stats/tally.h"

namespace stats {

struct Pass {
  const char* name;
  void (*tally)(std::u16string_view, Tally&);
  std::size_t step_units;   // code units the pass takes at once
  std::size_t block_units;  // code units between flushes of its narrow counters
  bool (*available)();      // whether this CPU runs it
};

// Every pass built for this CPU's architecture, those it lacks included.
const std::vector<Pass>& Passes();

void PrintTo(const Pass& pass, std::ostream* out);

}  // namespace stats
