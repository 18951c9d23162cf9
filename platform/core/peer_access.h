// The one way from a control, line, timer, form or container to its backend's
// native side. The public headers keep their peers private, so a window class
// cannot reach a widget or a window handle and tie itself to one toolkit;
// the backends and the test support, which must, come through here. The
// build lets only them include this header (the zuruvar_platform_peers
// target).
#pragma once

#ifndef ZURUVAR_PEER_ACCESS
#error "Only the backends and the test support reach the peers: link zuruvar_platform_peers."
#endif

#include "platform/control.h"
#include "platform/form.h"
#include "platform/line.h"
#include "platform/timer.h"

namespace platform::backend {

class PeerAccess {
 public:
  PeerAccess() = delete;

  static Peer& Of(const Control& control) { return *control.peer_; }
  static Peer& Of(const Line& line) { return *line.peer_; }
  static Peer& Of(const Timer& timer) { return *timer.peer_; }
  static Peer& Of(const Form& form) { return *form.peer_; }
  // A form's peer, or a frame's: what its children are placed in.
  static Peer& OfContainer(Container& container) { return container.containerPeer(); }
};

}  // namespace platform::backend
