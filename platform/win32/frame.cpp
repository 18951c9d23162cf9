// Frame on Win32: a child window that paints its back colour and its drawn
// children; Windows clips child windows to their parent.
#include "platform/frame.h"

#include "platform/core/peer_access.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/runtime.h"

namespace platform {

namespace {

backend::ContainerPeer& PeerOf(const Frame& frame) {
  return static_cast<backend::ContainerPeer&>(backend::PeerAccess::of(frame));
}

backend::PeerPtr MakeFramePeer(Container& parent) {
  backend::ContainerPeer& container = backend::PeerOf(parent);
  auto peer = std::make_unique<backend::ContainerPeer>(&backend::FormOf(parent), &container);
  CreateWindowExW(0, backend::kFrameClass, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                  0, 0, container.hwnd(), nullptr, backend::TheRuntime().instance, peer.get());
  if (!peer->hwnd()) throw Error("the system refused to make a frame");
  peer->back = container.back;
  return backend::PeerPtr(peer.release());
}

}  // namespace

Frame::Frame(Container& parent) : Control(parent, MakeFramePeer(parent)) {}

Frame::~Frame() = default;

backend::Peer& Frame::ContainerPeer() {
  return backend::PeerAccess::of(*this);
}

Color Frame::BackColor() const {
  return PeerOf(*this).back;
}
void Frame::setBackColor(Color color) {
  PeerOf(*this).back = color;
  InvalidateRect(PeerOf(*this).hwnd(), nullptr, FALSE);
}

Border Frame::BorderStyle() const {
  return PeerOf(*this).border == Border::None ? Border::None : Border::Single;
}

void Frame::setBorderStyle(Border border) {
  PeerOf(*this).border = border;
  InvalidateRect(PeerOf(*this).hwnd(), nullptr, FALSE);
}

}  // namespace platform
