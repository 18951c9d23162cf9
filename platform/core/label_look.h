// How a label is drawn, the same on every backend.
#pragma once

#include "platform/types.h"

namespace platform::backend {

// A single-line border takes the caption's colour: light text on a dark bar
// gets a light frame, as a plain frame around text does. (Qt's plain box
// frame is drawn in the text's colour already.)
constexpr Color SingleBorderColor(Color foreColor) {
  return foreColor;
}

}  // namespace platform::backend
