// What the layer holds for every control, the same for every backend: its
// geometry in twips exactly as set, whether it is shown, and its tooltip.
// Control's own members are written once on top of it (control.cpp here): a
// value set reads back as set, and a refused one changes nothing.
//
// Not here: how the toolkit puts the control at its pixels, shows, hides or
// raises it, or shows its tooltip; a backend's Peer is a PeerCore and does
// those.
#pragma once

#include <string>

#include "platform/types.h"

namespace platform::backend {

class Peer;

class PeerCore {
 public:
  PeerCore(const PeerCore&) = delete;
  PeerCore& operator=(const PeerCore&) = delete;

  Twips left = 0;
  Twips top = 0;
  Twips width = 0;
  Twips height = 0;
  bool visible = true;
  std::u16string toolTip;

  // Puts the control at the nearest pixels of the geometry held here.
  virtual void place() = 0;
  // Called before the geometry changes, while it still covers its old place.
  virtual void leavingPlace() {}
  // Shows or hides the control, and holds which.
  virtual void setVisible(bool shown) = 0;
  // Gives the toolkit the tooltip held here.
  virtual void showToolTip() = 0;
  // Puts the control above its siblings.
  virtual void raiseAboveSiblings() = 0;

 protected:
  PeerCore() = default;
  virtual ~PeerCore() = default;
};

// The backend's hook: its Peer is a PeerCore.
PeerCore& CoreOf(Peer& peer);

}  // namespace platform::backend
