// Line on Win32: drawn by its container over the controls created before it,
// from one end to the other, both ends included. Mouse input passes through.
#include <algorithm>

#include "platform/core/line_core.h"
#include "platform/win32/convert.h"
#include "platform/win32/form_peer.h"

namespace platform::backend {

namespace {

class LinePeer : public LineCore, public Peer {
 public:
  explicit LinePeer(Container& parent) : Peer(&FormOf(parent), &PeerOf(parent)) {
    container().addDrawn(*this);
    invalidate();
  }
  ~LinePeer() override { container().removeDrawn(*this); }

  POINT from() const { return {ToPixels(x1, form().dpi), ToPixels(y1, form().dpi)}; }
  POINT to() const { return {ToPixels(x2, form().dpi), ToPixels(y2, form().dpi)}; }

  // The bounding box of both ends, wide enough for the pen.
  RECT pixelRect() const override {
    const POINT a = from();
    const POINT b = to();
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + penWidth,
            std::max(a.y, b.y) + penWidth};
  }

  void paint(HDC dc) override {
    const int half = penWidth / 2;
    const POINT a = from();
    const POINT b = to();
    if (penWidth <= 1) {
      const HGDIOBJ old = SelectObject(dc, GetStockObject(DC_PEN));
      SetDCPenColor(dc, ToColorRef(color));
      MoveToEx(dc, a.x, a.y, nullptr);
      LineTo(dc, b.x, b.y);
      SetPixel(dc, b.x, b.y, ToColorRef(color));  // LineTo leaves the last one out
      SelectObject(dc, old);
      return;
    }
    LOGBRUSH brush{BS_SOLID, ToColorRef(color), 0};
    const HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER,
                                  static_cast<DWORD>(penWidth), &brush, 0, nullptr);
    const HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, a.x + half, a.y + half, nullptr);
    LineTo(dc, b.x + half, b.y + half);
    SelectObject(dc, old);
    DeleteObject(pen);
  }

  // Repaints where the line was and where it is.
  void leavingLine() override { invalidate(); }
  void applyLine() override { invalidate(); }
};

}  // namespace

PeerPtr MakeLinePeer(Container& parent) {
  return MakePeer<LinePeer>(parent);
}

}  // namespace platform::backend
