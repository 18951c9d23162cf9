// A whole number written in decimal digits, as the count bar and the About
// box show numbers: no sign, no grouping.
#pragma once

#include <cstdint>
#include <string>

namespace stats {

std::u16string Decimal(std::uint64_t value);

}  // namespace stats
