// Control's bookkeeping, the same for every backend: every value is checked
// before anything changes, then held in twips and placed by the backend.
#include "platform/control.h"

#include "platform/core/checks.h"
#include "platform/core/peer_core.h"

namespace platform {

using backend::CheckPosition;
using backend::CheckSize;
using backend::CoreOf;

Container::~Container() = default;

Control::Control(Container& parent, backend::PeerPtr peer)
    : parent_(parent), peer_(std::move(peer)) {
  backend::PeerCore& core = CoreOf(*peer_);
  core.place();
  core.setVisible(true);
}

Control::~Control() = default;

Twips Control::Left() const {
  return CoreOf(*peer_).left;
}
Twips Control::Top() const {
  return CoreOf(*peer_).top;
}
Twips Control::Width() const {
  return CoreOf(*peer_).width;
}
Twips Control::Height() const {
  return CoreOf(*peer_).height;
}

void Control::setLeft(Twips left) {
  CheckPosition(left, "Left");
  Move(left, Top(), Width(), Height());
}

void Control::setTop(Twips top) {
  CheckPosition(top, "Top");
  Move(Left(), top, Width(), Height());
}

void Control::setWidth(Twips width) {
  CheckSize(width, "Width");
  Move(Left(), Top(), width, Height());
}

void Control::setHeight(Twips height) {
  CheckSize(height, "Height");
  Move(Left(), Top(), Width(), height);
}

void Control::Move(Twips left, Twips top, Twips width, Twips height) {
  CheckPosition(left, "Left");
  CheckPosition(top, "Top");
  CheckSize(width, "Width");
  CheckSize(height, "Height");
  backend::PeerCore& peer = CoreOf(*peer_);
  // A window class places its controls again on every count and resize, most
  // where they already are: the toolkit hears only of real moves.
  if (left == peer.left && top == peer.top && width == peer.width && height == peer.height) return;
  peer.leavingPlace();
  peer.left = left;
  peer.top = top;
  peer.width = width;
  peer.height = height;
  peer.place();
}

bool Control::Visible() const {
  return CoreOf(*peer_).visible;
}
void Control::setVisible(bool visible) {
  backend::PeerCore& peer = CoreOf(*peer_);
  if (peer.visible != visible) peer.setVisible(visible);
}

std::u16string Control::ToolTipText() const {
  return CoreOf(*peer_).toolTip;
}
void Control::setToolTipText(std::u16string_view text) {
  backend::PeerCore& peer = CoreOf(*peer_);
  peer.toolTip.assign(text);
  peer.showToolTip();
}

void Control::BringToFront() {
  CoreOf(*peer_).raiseAboveSiblings();
}

Form& Control::ParentForm() const {
  return parent_.ParentForm();
}

}  // namespace platform

namespace platform::backend {

void PeerDeleter::operator()(Peer* peer) const {
  delete &CoreOf(*peer);  // PeerCore's destructor is virtual
}

}  // namespace platform::backend
