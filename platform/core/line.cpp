// Line's members, the same for every backend: a value is checked, held, then
// shown by the backend.
#include "platform/line.h"

#include "platform/core/checks.h"
#include "platform/core/line_core.h"
#include "platform/core/peer_access.h"
#include "platform/core/peer_core.h"

namespace platform {

namespace {

using backend::LineCore;

LineCore& CoreOf(const Line& line) {
  return backend::KindOf<LineCore>(backend::PeerAccess::Of(line));
}

// The order matters: leavingLine() runs while the record still has the old ends, colour and width,
// so a backend can deal with the place the line covered; applyLine() then works from the new ones.
// Moving X2 from 100 to 300, the first call sees 100 and the second 300. Both run even when the
// value is unchanged.
template <class Change>
void Redraw(const Line& line, Change&& change) {
  LineCore& core = CoreOf(line);
  core.leavingLine();
  change(core);
  core.applyLine();
}

}  // namespace

// A Line is not given to Control's constructor, so nothing here places or shows the peer.
Line::Line(Container& parent) : peer_(backend::MakeLinePeer(parent)) {}

Line::~Line() = default;

Twips Line::X1() const {
  return CoreOf(*this).x1;
}
Twips Line::Y1() const {
  return CoreOf(*this).y1;
}
Twips Line::X2() const {
  return CoreOf(*this).x2;
}
Twips Line::Y2() const {
  return CoreOf(*this).y2;
}

void Line::setX1(Twips x) {
  // Checked outside Redraw(), so a refused value throws before leavingLine() is called and the
  // line stays as it was.
  backend::CheckPosition(x, "X1");
  Redraw(*this, [x](LineCore& line) { line.x1 = x; });
}
void Line::setY1(Twips y) {
  backend::CheckPosition(y, "Y1");
  Redraw(*this, [y](LineCore& line) { line.y1 = y; });
}
void Line::setX2(Twips x) {
  backend::CheckPosition(x, "X2");
  Redraw(*this, [x](LineCore& line) { line.x2 = x; });
}
void Line::setY2(Twips y) {
  backend::CheckPosition(y, "Y2");
  Redraw(*this, [y](LineCore& line) { line.y2 = y; });
}

Color Line::BorderColor() const {
  return CoreOf(*this).color;
}
void Line::setBorderColor(Color color) {
  Redraw(*this, [color](LineCore& line) { line.color = color; });
}

int Line::BorderWidth() const {
  return CoreOf(*this).penWidth;
}
void Line::setBorderWidth(int pixels) {
  // The width is in pixels, not twips: 1 is accepted, 0 and negatives are refused.
  if (pixels < 1) throw Error("refused BorderWidth: a line is at least one pixel wide");
  Redraw(*this, [pixels](LineCore& line) { line.penWidth = pixels; });
}

bool Line::Visible() const {
  // Visibility is in the record common to all peers, not in LineCore, hence the qualified CoreOf
  // on the peer itself.
  return backend::CoreOf(*peer_).visible;
}
void Line::setVisible(bool visible) {
  backend::CoreOf(*peer_).setVisible(visible);
}

}  // namespace platform
