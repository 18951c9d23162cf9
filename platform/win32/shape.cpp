// Shape on Win32: drawn by its container, a one-pixel border and, when
// opaque, a fill. Mouse input passes through it.
#include "platform/shape.h"

#include "platform/core/peer_access.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/gdi.h"

namespace platform {

namespace {

class ShapePeer : public backend::Peer {
 public:
  using Peer::Peer;
  ~ShapePeer() override { container().removeDrawn(*this); }

  Color back = rgb(255, 255, 255);
  Color border = rgb(0, 0, 0);
  Back style = Back::Transparent;

  void paint(HDC dc) override {
    const RECT area = pixelRect();
    if (style == Back::Opaque) backend::Fill(dc, area, back);
    backend::Edges(dc, area, border);
  }
};

ShapePeer& PeerOf(const Shape& shape) {
  return static_cast<ShapePeer&>(backend::PeerAccess::of(shape));
}

std::unique_ptr<backend::Peer> MakeShapePeer(Container& parent) {
  backend::ContainerPeer& container = backend::PeerOf(parent);
  auto peer = std::make_unique<ShapePeer>(&backend::FormOf(parent), &container);
  container.addDrawn(*peer);
  return peer;
}

}  // namespace

Shape::Shape(Container& parent) : Control(parent, MakeShapePeer(parent)) {}

Shape::~Shape() = default;

Color Shape::BackColor() const {
  return PeerOf(*this).back;
}
void Shape::setBackColor(Color color) {
  PeerOf(*this).back = color;
  PeerOf(*this).invalidate();
}

Color Shape::BorderColor() const {
  return PeerOf(*this).border;
}
void Shape::setBorderColor(Color color) {
  PeerOf(*this).border = color;
  PeerOf(*this).invalidate();
}

Back Shape::BackStyle() const {
  return PeerOf(*this).style;
}
void Shape::setBackStyle(Back style) {
  PeerOf(*this).style = style;
  PeerOf(*this).invalidate();
}

}  // namespace platform
