// The base of every control that has a place in its container: Frame, Label,
// TextBox and Shape. Positions are relative to the container, in twips; a
// value set is read back exactly as set, whatever the backend does with pixels.
//
// Controls are created with their container and live as members of their
// window class, declared after the container. Where siblings overlap, the one
// created later is drawn on top, unless BringToFront() says otherwise.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace platform {

namespace backend {
class Peer;        // each backend's native side of a control or form
class PeerAccess;  // how the backends and the test support reach it
// Destroys a peer whole without its backend's header, so that the layer's
// own code (platform/core/) makes and destroys the controls.
struct PeerDeleter {
  void operator()(Peer* peer) const;
};
using PeerPtr = std::unique_ptr<Peer, PeerDeleter>;
}  // namespace backend

class Form;

// Something controls are placed in: a Form or a Frame. Children are clipped to
// it.
class Container {
 public:
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;
  virtual ~Container();

  // The window this container belongs to (itself, for a Form).
  virtual Form& ParentForm() = 0;

 protected:
  Container() = default;

 private:
  friend class backend::PeerAccess;
  virtual backend::Peer& containerPeer() = 0;
};

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  Twips Left() const;
  Twips Top() const;
  Twips Width() const;
  Twips Height() const;
  void setLeft(Twips left);  // negative is a valid position
  void setTop(Twips top);
  void setWidth(Twips width);    // throws Error when negative, changing nothing
  void setHeight(Twips height);  // throws Error when negative, changing nothing
  void Move(Twips left, Twips top, Twips width, Twips height);

  bool Visible() const;
  void setVisible(bool visible);

  std::u16string ToolTipText() const;  // empty: no tooltip
  void setToolTipText(std::u16string_view text);

  void BringToFront();

  Form& ParentForm() const;

 protected:
  Control(Container& parent, backend::PeerPtr peer);

 private:
  friend class backend::PeerAccess;
  Container& parent_;
  backend::PeerPtr peer_;
};

}  // namespace platform
