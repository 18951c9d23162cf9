// Line on Win32: drawn by its container over the controls created before it,
// from one end to the other, both ends included. Mouse input passes through.
#include "platform/line.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/peer_access.h"
#include "platform/win32/convert.h"
#include "platform/win32/form_peer.h"

namespace platform {

using backend::ToPixels;

namespace {

class LinePeer : public backend::Peer {
 public:
  using Peer::Peer;
  ~LinePeer() override { container().removeDrawn(*this); }

  Twips x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Color color = rgb(0, 0, 0);
  int penWidth = 1;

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
      SetDCPenColor(dc, backend::ToColorRef(color));
      MoveToEx(dc, a.x, a.y, nullptr);
      LineTo(dc, b.x, b.y);
      SetPixel(dc, b.x, b.y, backend::ToColorRef(color));  // LineTo leaves the last one out
      SelectObject(dc, old);
      return;
    }
    LOGBRUSH brush{BS_SOLID, backend::ToColorRef(color), 0};
    const HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER,
                                  static_cast<DWORD>(penWidth), &brush, 0, nullptr);
    const HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, a.x + half, a.y + half, nullptr);
    LineTo(dc, b.x + half, b.y + half);
    SelectObject(dc, old);
    DeleteObject(pen);
  }

  // Repaints where the line was and where it is.
  template <class Change>
  void change(Change&& apply) {
    invalidate();
    apply();
    invalidate();
  }
};

LinePeer& PeerOf(const Line& line) {
  return static_cast<LinePeer&>(backend::PeerAccess::of(line));
}

}  // namespace

Line::Line(Container& parent)
    : peer_(std::make_unique<LinePeer>(&backend::FormOf(parent), &backend::PeerOf(parent))) {
  backend::PeerOf(parent).addDrawn(*peer_);
  peer_->invalidate();
}

Line::~Line() = default;

Twips Line::X1() const {
  return PeerOf(*this).x1;
}
Twips Line::Y1() const {
  return PeerOf(*this).y1;
}
Twips Line::X2() const {
  return PeerOf(*this).x2;
}
Twips Line::Y2() const {
  return PeerOf(*this).y2;
}

void Line::setX1(Twips x) {
  backend::CheckPosition(x, "X1");
  PeerOf(*this).change([&] { PeerOf(*this).x1 = x; });
}
void Line::setY1(Twips y) {
  backend::CheckPosition(y, "Y1");
  PeerOf(*this).change([&] { PeerOf(*this).y1 = y; });
}
void Line::setX2(Twips x) {
  backend::CheckPosition(x, "X2");
  PeerOf(*this).change([&] { PeerOf(*this).x2 = x; });
}
void Line::setY2(Twips y) {
  backend::CheckPosition(y, "Y2");
  PeerOf(*this).change([&] { PeerOf(*this).y2 = y; });
}

Color Line::BorderColor() const {
  return PeerOf(*this).color;
}
void Line::setBorderColor(Color color) {
  PeerOf(*this).change([&] { PeerOf(*this).color = color; });
}

int Line::BorderWidth() const {
  return PeerOf(*this).penWidth;
}
void Line::setBorderWidth(int pixels) {
  if (pixels < 1) throw Error("refused BorderWidth: a line is at least one pixel wide");
  PeerOf(*this).change([&] { PeerOf(*this).penWidth = pixels; });
}

bool Line::Visible() const {
  return peer_->visible;
}
void Line::setVisible(bool visible) {
  peer_->setVisible(visible);
}

}  // namespace platform
