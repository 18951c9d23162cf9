// What the layer holds for a Frame, the same for every backend: its back
// colour and its border. Frame's members are written once on top of it
// (frame.cpp here).
//
// Not here: the toolkit's container that clips the children and paints the
// frame; a backend's frame peer is a Peer and a FrameCore and makes that.
#pragma once

#include "platform/control.h"
#include "platform/types.h"

namespace platform::backend {

class FrameCore {
 public:
  FrameCore(const FrameCore&) = delete;
  FrameCore& operator=(const FrameCore&) = delete;

  Color back = rgb(240, 240, 240);  // a new frame takes its container's
  Border border = Border::None;

  // Paints the frame as held here.
  virtual void applyFrame() = 0;

 protected:
  FrameCore() = default;
  virtual ~FrameCore() = default;
};

// The backend's: a frame's peer in `parent`, with its container's back colour.
PeerPtr MakeFramePeer(Container& parent);

}  // namespace platform::backend
