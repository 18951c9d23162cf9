// The Qt side of a control: the widget that shows it, on top of what the
// layer holds for it (platform/core/peer_core.h). A peer owns its widget and
// deletes it with itself.
//
// Peers do not raise events themselves: every handler runs through Raise()
// (core/runtime_core.h), which knows whether the form may still hear events.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "platform/core/peer_core.h"
#include "platform/types.h"

namespace platform {
class Container;
}

namespace platform::backend {

class FormPeer;

class Peer : public PeerCore {
 public:
  Peer() = default;
  // Takes `widget`, of a control of `form`, as its own.
  Peer(FormPeer* form, QWidget* widget);
  ~Peer() override;

  QWidget* widget() const { return widget_; }
  FormPeer& form() const { return *form_; }

  void place() override;
  void setVisible(bool shown) override;
  void showToolTip() override;
  void raiseAboveSiblings() override;

 protected:
  QPointer<QWidget> widget_;
  FormPeer* form_ = nullptr;
};

// The widget that children of `container` go into, and the form it is part of.
QWidget* ContainerWidget(Container& container);
FormPeer& FormOf(Container& container);

}  // namespace platform::backend
