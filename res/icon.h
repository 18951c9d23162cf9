// The application icon: one PNG image for each of its sizes, compiled in.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace res {

const std::vector<std::span<const std::uint8_t>>& IconPngs();

}  // namespace res
