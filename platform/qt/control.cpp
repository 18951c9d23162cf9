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

using backend::CheckPosition;
using backend::CheckSize;

Container::~Container() = default;

Control::Control(Container& parent, std::unique_ptr<backend::Peer> peer)
    : parent_(parent), peer_(std::move(peer)) {
  peer_->place();
  peer_->widget()->installEventFilter(&ToolTipFilter());
  peer_->widget()->setVisible(true);
}

Control::~Control() = default;

Twips Control::Left() const {
  return peer_->left;
}
Twips Control::Top() const {
  return peer_->top;
}
Twips Control::Width() const {
  return peer_->width;
}
Twips Control::Height() const {
  return peer_->height;
}

void Control::setLeft(Twips left) {
  CheckPosition(left, "Left");
  peer_->left = left;
  peer_->place();
}

void Control::setTop(Twips top) {
  CheckPosition(top, "Top");
  peer_->top = top;
  peer_->place();
}

void Control::setWidth(Twips width) {
  CheckSize(width, "Width");
  peer_->width = width;
  peer_->place();
}

void Control::setHeight(Twips height) {
  CheckSize(height, "Height");
  peer_->height = height;
  peer_->place();
}

void Control::Move(Twips left, Twips top, Twips width, Twips height) {
  CheckPosition(left, "Left");
  CheckPosition(top, "Top");
  CheckSize(width, "Width");
  CheckSize(height, "Height");
  peer_->left = left;
  peer_->top = top;
  peer_->width = width;
  peer_->height = height;
  peer_->place();
}

bool Control::Visible() const {
  return peer_->visible;
}
void Control::setVisible(bool visible) {
  peer_->visible = visible;
  peer_->widget()->setVisible(visible);
}

std::u16string Control::ToolTipText() const {
  return peer_->toolTip;
}
void Control::setToolTipText(std::u16string_view text) {
  peer_->toolTip.assign(text);
  peer_->widget()->setToolTip(backend::ToQString(text));
}

void Control::BringToFront() {
  peer_->widget()->raise();
}

Form& Control::ParentForm() const {
  return parent_.ParentForm();
}

}  // namespace platform

namespace platform::backend {

Peer::~Peer() {
  delete widget_.data();
}

void Peer::place() {
  if (!widget_) return;
  widget_->setGeometry(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
}

QWidget* ContainerWidget(Container& container) {
  return PeerAccess::ofContainer(container).widget();
}

FormPeer& FormOf(Container& container) {
  return static_cast<FormPeer&>(PeerAccess::of(container.ParentForm()));
}

}  // namespace platform::backend
