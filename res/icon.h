// The application icon: one PNG image for each of its sizes, compiled in.
//
// The images come from res/icon.svg through res/make_icons.sh; the list holds
// them smallest first, each one as its PNG file's bytes, valid for the whole
// run. Nothing here decodes them: the platform does.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace res {

const std::vector<std::span<const std::uint8_t>>& IconPngs();

}  // namespace res
