// The Qt side of a control: the widget that shows it, and what the layer
// holds for it (geometry in twips exactly as set, visibility, tooltip). A
// peer owns its widget and deletes it with itself.
//
// Peers do not raise events themselves: every handler runs through Raise()
// (runtime.h), which knows whether the form may still hear events.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "platform/types.h"

namespace platform {
class Container;
}

namespace platform::backend {

class FormPeer;

class Peer {
 public:
  Peer() = default;
  Peer(QWidget* widget, FormPeer* form) : widget_(widget), form_(form) {}
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;
  virtual ~Peer();

  QWidget* widget() const { return widget_; }
  FormPeer& form() const { return *form_; }

  // Puts the widget at the nearest pixels of the geometry held here.
  void place();

  Twips left = 0;
  Twips top = 0;
  Twips width = 0;
  Twips height = 0;
  bool visible = true;
  std::u16string toolTip;

 protected:
  QPointer<QWidget> widget_;
  FormPeer* form_ = nullptr;
};

// The widget that children of `container` go into, and the form it is part of.
QWidget* ContainerWidget(Container& container);
FormPeer& FormOf(Container& container);

}  // namespace platform::backend
