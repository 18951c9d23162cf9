// The application icon: the images of res/icons/, compiled in as byte arrays.
#include "res/icon.h"

#include <iterator>

#include "res/icon_data.h"

namespace res {

const std::vector<std::span<const std::uint8_t>>& IconPngs() {
  static const std::vector<std::span<const std::uint8_t>> pngs(std::begin(embedded::kIconPngs),
                                                               std::end(embedded::kIconPngs));
  return pngs;
}

}  // namespace res
