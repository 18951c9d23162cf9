/*
 * Takes digits off the low end, then copies them out in reverse.
 */
#include "stats/decimal.h"

namespace stats {

std::u16string Decimal(std::uint64_t value) {
  char16_t digits[20];  // 2^64 has 20 digits
  int count = 0;
  // Tested last, so that 0 still yields one digit.
  do {
    digits[count++] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  std::u16string text;
  while (count > 0) text.push_back(digits[--count]);
  return text;
}

}  // namespace stats
