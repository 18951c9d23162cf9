// What the layer holds for a Shape, the same for every backend: its fill,
// border and back style. Shape's members are written once on top of it
// (shape.cpp here).
//
// Not here: how the toolkit draws the rectangle; a backend's shape peer is a
// Peer and a ShapeCore and does that.
#pragma once

#include "platform/control.h"
#include "platform/types.h"

namespace platform::backend {

class ShapeCore {
 public:
  ShapeCore(const ShapeCore&) = delete;
  ShapeCore& operator=(const ShapeCore&) = delete;

  Color back = rgb(255, 255, 255);
  Color border = rgb(0, 0, 0);
  Back style = Back::Transparent;

  // Shows the shape as held here.
  virtual void applyShape() = 0;

 protected:
  ShapeCore() = default;
  virtual ~ShapeCore() = default;
};

// The backend's: a shape's peer in `parent`.
PeerPtr MakeShapePeer(Container& parent);

}  // namespace platform::backend
