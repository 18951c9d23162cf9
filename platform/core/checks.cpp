/*
 * Guards that throw Error with the refused property's name and otherwise return silently, so a
 * caller runs them before it stores anything.
 */
#include "platform/core/checks.h"

#include <cmath>
#include <string>

namespace platform::backend {

void CheckSize(Twips size, const char* what) {
  // Negated so that NaN, which fails every comparison, is refused along with negatives; zero
  // passes.
  if (!(size >= 0) || std::isinf(size))
    throw Error(std::string("refused ") + what + ": a size must be a number of at least 0");
}

void CheckPosition(Twips position, const char* what) {
  if (!std::isfinite(position))
    throw Error(std::string("refused ") + what + ": a position must be a finite number");
}

}  // namespace platform::backend
