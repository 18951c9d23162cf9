// A plain coloured rectangle that holds other controls and clips them. With
// BorderStyle None it draws neither border nor caption.
#pragma once

#include "platform/control.h"

namespace platform {

class Frame : public Control, public Container {
 public:
  explicit Frame(Container& parent);
  // A frame inside a frame: without it, a Frame argument would pick the
  // (deleted) copy constructor.
  explicit Frame(Frame& parent) : Frame(static_cast<Container&>(parent)) {}
  ~Frame() override;

  Color BackColor() const;
  void setBackColor(Color color);
  Border BorderStyle() const;
  void setBorderStyle(Border border);

  Form& ParentForm() override { return Control::ParentForm(); }

 private:
  backend::Peer& containerPeer() override;  // its own peer, in the backend
};

}  // namespace platform
