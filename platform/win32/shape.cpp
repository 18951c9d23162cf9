// Shape on Win32: drawn by its container, a one-pixel border and, when
// opaque, a fill. Mouse input passes through it.
#include "platform/core/shape_core.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/gdi.h"

namespace platform::backend {

namespace {

class ShapePeer : public ShapeCore, public Peer {
 public:
  explicit ShapePeer(Container& parent) : Peer(&FormOf(parent), &PeerOf(parent)) {
    container().addDrawn(*this);
  }
  ~ShapePeer() override { container().removeDrawn(*this); }

  void paint(HDC dc) override {
    const RECT area = pixelRect();
    if (style == Back::Opaque) Fill(dc, area, back);
    Edges(dc, area, border);
  }

  void applyShape() override { invalidate(); }
};

}  // namespace

PeerPtr MakeShapePeer(Container& parent) {
  return MakePeer<ShapePeer>(parent);
}

}  // namespace platform::backend
