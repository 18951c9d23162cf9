// What the layer holds for a Line, the same for every backend: both ends in
// twips exactly as set, the colour and the pen's width in pixels. Line's
// members are written once on top of it (line.cpp here): every value is
// checked before anything changes.
//
// Not here: how the toolkit draws the line; a backend's line peer is a Peer
// and a LineCore and does that.
#pragma once

#include "platform/control.h"
#include "platform/types.h"

namespace platform::backend {

class LineCore {
 public:
  LineCore(const LineCore&) = delete;
  LineCore& operator=(const LineCore&) = delete;

  Twips x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Color color = rgb(0, 0, 0);
  int penWidth = 1;

  // Called before a change, while the line still shows as it was.
  virtual void leavingLine() {}
  // Shows the line as held here.
  virtual void applyLine() = 0;

 protected:
  LineCore() = default;
  virtual ~LineCore() = default;
};

// The backend's: a line's peer, drawn in `parent` over what was made before.
PeerPtr MakeLinePeer(Container& parent);

}  // namespace platform::backend
