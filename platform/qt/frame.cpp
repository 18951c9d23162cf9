// Frame on Qt: a QFrame that paints its back colour; Qt clips children to
// their parent widget.
#include "platform/frame.h"

#include <QFrame>

#include "platform/core/peer_access.h"
#include "platform/qt/palette.h"
#include "platform/qt/peer.h"

namespace platform {

using backend::ContainerWidget;
using backend::FormOf;

namespace {

QFrame& WidgetOf(const Frame& frame) {
  return static_cast<QFrame&>(*backend::PeerAccess::of(frame).widget());
}

backend::PeerPtr MakeFramePeer(Container& parent) {
  auto* widget = new QFrame(ContainerWidget(parent));
  widget->setAutoFillBackground(true);
  widget->setFrameShape(QFrame::NoFrame);
  return backend::MakePeer<backend::Peer>(&FormOf(parent), widget);
}

}  // namespace

Frame::Frame(Container& parent) : Control(parent, MakeFramePeer(parent)) {}

Frame::~Frame() = default;

backend::Peer& Frame::ContainerPeer() {
  return backend::PeerAccess::of(*this);
}

Color Frame::BackColor() const {
  return backend::PaletteColor(WidgetOf(*this), QPalette::Window);
}
void Frame::setBackColor(Color color) {
  backend::SetPaletteColor(WidgetOf(*this), QPalette::Window, color);
}

Border Frame::BorderStyle() const {
  return WidgetOf(*this).frameShape() == QFrame::NoFrame ? Border::None : Border::Single;
}

void Frame::setBorderStyle(Border border) {
  QFrame& widget = WidgetOf(*this);
  widget.setFrameShape(border == Border::None ? QFrame::NoFrame : QFrame::Box);
  widget.setFrameShadow(QFrame::Plain);
  widget.setLineWidth(1);
}

}  // namespace platform
