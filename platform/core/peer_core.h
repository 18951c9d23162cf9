// What the layer holds for every control, the same for every backend: its
// geometry in twips exactly as set, whether it is shown, and its tooltip.
// Control's own members are written once on top of it (control.cpp here): a
// value set reads back as set, and a refused one changes nothing.
//
// Each kind of control adds a record of its own beside this one (line_core.h,
// shape_core.h, label_core.h, frame_core.h, text_box_core.h): its properties,
// held here and checked here, and the few calls by which a backend applies a
// change. A backend's peer of that kind is both a Peer and that record, and
// the backend makes it with Make<Kind>Peer(); KindOf() finds the record.
//
// Not here: how the toolkit puts the control at its pixels, shows, hides or
// raises it, or shows its tooltip; a backend's Peer is a PeerCore and does
// those.
#pragma once

#include <string>
#include <utility>

#include "platform/control.h"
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

 private:
  friend struct PeerDeleter;
};

// The backend's hook: its Peer is a PeerCore.
PeerCore& CoreOf(Peer& peer);

// The record of one kind that `peer` also is (a LineCore, a FormPeerCore, ...).
template <class KindCore>
KindCore& KindOf(Peer& peer) {
  return dynamic_cast<KindCore&>(CoreOf(peer));
}

// For a backend's Make<Kind>Peer(): a peer of type P, held as the layer holds
// peers.
template <class P, class... Args>
PeerPtr MakePeer(Args&&... args) {
  return PeerPtr(new P(std::forward<Args>(args)...));
}

}  // namespace platform::backend
