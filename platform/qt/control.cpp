// What every control's peer does on Qt: its widget placed at the pixels of
// its geometry, shown, hidden or raised, and given its tooltip.
#include <QEvent>
#include <QToolTip>

#include "platform/core/peer_access.h"
#include "platform/form.h"
#include "platform/qt/convert.h"
#include "platform/qt/form_peer.h"

namespace platform::backend {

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

Peer::Peer(FormPeer* form, QWidget* widget) : widget_(widget), form_(form) {
  if (widget_) widget_->installEventFilter(&ToolTipFilter());
}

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
  return PeerAccess::OfContainer(container).widget();
}

FormPeer& FormOf(Container& container) {
  return static_cast<FormPeer&>(PeerAccess::Of(container.ParentForm()));
}

}  // namespace platform::backend
