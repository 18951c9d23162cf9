#include "platform/control.h"

#include <QEvent>
#include <QToolTip>

#include "platform/core/peer_access.h"
#include "platform/form.h"
#include "platform/qt/convert.h"
#include "platform/qt/form_peer.h"

namespace platform {

namespace {

// A control with no tooltip shows none: Qt would otherwise show its
// container's.
class NoInheritedToolTip : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    if (!static_cast<QWidget*>(watched)->toolTip().isEmpty()) return false;
    QToolTip::hideText();
    event->accept();
    return true;
  }
};

NoInheritedToolTip& ToolTipFilter() {
  static NoInheritedToolTip filter;
  return filter;
}

}  // namespace

Control::Control(Container& parent, std::unique_ptr<backend::Peer> peer)
    : parent_(parent), peer_(std::move(peer)) {
  peer_->place();
  peer_->widget()->installEventFilter(&ToolTipFilter());
  peer_->widget()->setVisible(true);
}

Control::~Control() = default;

}  // namespace platform

namespace platform::backend {

Peer::~Peer() {
  delete widget_.data();
}

void Peer::place() {
  if (!widget_) return;
  widget_->setGeometry(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
}

void Peer::setVisible(bool shown) {
  visible = shown;
  widget_->setVisible(shown);
}

void Peer::showToolTip() {
  widget_->setToolTip(ToQString(toolTip));
}

void Peer::raiseAboveSiblings() {
  widget_->raise();
}

PeerCore& CoreOf(Peer& peer) {
  return peer;
}

QWidget* ContainerWidget(Container& container) {
  return PeerAccess::ofContainer(container).widget();
}

FormPeer& FormOf(Container& container) {
  return static_cast<FormPeer&>(PeerAccess::of(container.ParentForm()));
}

}  // namespace platform::backend
