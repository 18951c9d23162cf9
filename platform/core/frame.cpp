// Frame's members, the same for every backend.
#include "platform/frame.h"

#include "platform/core/frame_core.h"
#include "platform/core/peer_access.h"
#include "platform/core/peer_core.h"

namespace platform {

namespace {

using backend::FrameCore;

// Finds the Frame's own record through its peer; a peer that is not also a FrameCore makes the
// cast throw std::bad_cast.
FrameCore& CoreOf(const Frame& frame) {
  return backend::KindOf<FrameCore>(backend::PeerAccess::Of(frame));
}

}  // namespace

Frame::Frame(Container& parent) : Control(parent, backend::MakeFramePeer(parent)) {}

Frame::~Frame() = default;

backend::Peer& Frame::containerPeer() {
  // Children are placed in the frame's own peer, not in that of the container around it.
  return backend::PeerAccess::Of(*this);
}

Color Frame::BackColor() const {
  return CoreOf(*this).back;
}
void Frame::setBackColor(Color color) {
  FrameCore& core = CoreOf(*this);
  core.back = color;
  core.applyFrame();
}

Border Frame::BorderStyle() const {
  // Any border but None reads back as Single, so a frame set to Sizable reports Single although
  // the record keeps what was set.
  return CoreOf(*this).border == Border::None ? Border::None : Border::Single;
}
void Frame::setBorderStyle(Border border) {
  FrameCore& core = CoreOf(*this);
  core.border = border;
  core.applyFrame();
}

}  // namespace platform
