// Frame on Qt: a QFrame that paints its back colour; Qt clips children to
// their parent widget.
#include <QFrame>

#include "platform/core/frame_core.h"
#include "platform/qt/palette.h"
#include "platform/qt/peer.h"

namespace platform::backend {

namespace {

class FramePeer : public FrameCore, public Peer {
 public:
  explicit FramePeer(Container& parent)
      : Peer(&FormOf(parent), new QFrame(ContainerWidget(parent))) {
    frame().setAutoFillBackground(true);
    back = PaletteColor(*ContainerWidget(parent), QPalette::Window);
    applyFrame();
  }

  QFrame& frame() const { return static_cast<QFrame&>(*widget_); }

  void applyFrame() override {
    SetPaletteColor(frame(), QPalette::Window, back);
    frame().setFrameShape(border == Border::None ? QFrame::NoFrame : QFrame::Box);
    frame().setFrameShadow(QFrame::Plain);
    frame().setLineWidth(1);
  }
};

}  // namespace

PeerPtr MakeFramePeer(Container& parent) {
  return MakePeer<FramePeer>(parent);
}

}  // namespace platform::backend
