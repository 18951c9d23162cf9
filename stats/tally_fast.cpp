#include "stats/tally.h"

namespace stats {

void TallyFast(std::u16string_view units, Tally& tally) {
  TallyPlain(units, tally);
}

}  // namespace stats
