// Stands in for the generated icon data until the icon is drawn.
#include "res/icon.h"

namespace res {

const std::vector<std::span<const std::uint8_t>>& IconPngs() {
  static const std::vector<std::span<const std::uint8_t>> none;
  return none;
}

}  // namespace res
