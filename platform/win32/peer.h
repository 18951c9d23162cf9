// The Win32 side of a control. Frames and text boxes are child windows;
// labels, shapes and lines have no window of their own: their container
// draws them, in creation order, so later ones cover earlier ones and a
// transparent label shows what lies below it. What the layer holds for every
// control is the PeerCore below it (platform/core/peer_core.h).
//
// Peers do not raise events themselves: every handler runs through Raise()
// (core/runtime_core.h), which knows whether the form may still hear events.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/core/peer_core.h"
#include "platform/types.h"

namespace platform {
class Container;
}

namespace platform::backend {

class FormPeer;
class ContainerPeer;

class Peer : public PeerCore {
 public:
  // A form's own peer passes no form: it is its own.
  Peer(FormPeer* form, ContainerPeer* container);
  ~Peer() override;

  FormPeer& form() const { return *form_; }
  ContainerPeer& container() const { return *container_; }
  ContainerPeer* container_ptr() const { return container_; }
  // The control's own window; none for drawn controls.
  HWND hwnd() const { return hwnd_; }

  void place() override;
  void leavingPlace() override { invalidate(); }
  void setVisible(bool shown) override;
  void showToolTip() override;
  void raiseAboveSiblings() override;
  // The pixels the control covers in its container's client area.
  virtual RECT pixelRect() const;
  // Drawn controls paint themselves into their container's DC.
  virtual void paint(HDC) {}
  // A control with a window of its own draws its client area into `dc`,
  // whose origin is that area's top-left corner, as its paint would.
  virtual void paintWindow(HDC) {}
  // A drawn control that takes the mouse (a label), and what it does with a
  // press, a release or a double click at `at`, relative to itself.
  virtual bool takesMouse() const { return false; }
  virtual void mouse(UINT, WPARAM, POINT) {}
  // What a screen reader is told of a drawn control: its kind, its name, and
  // its press (the default action), which says whether it pressed.
  enum class AccessibleKind { Graphic, StaticText, Button };
  virtual AccessibleKind accessibleKind() const { return AccessibleKind::Graphic; }
  virtual std::u16string accessibleName() const { return {}; }
  virtual bool press() { return false; }
  // A child window's notification (WM_COMMAND) and colours (WM_CTLCOLOR*).
  virtual void command(WORD) {}
  virtual HBRUSH colors(HDC) { return nullptr; }
  // The window's DPI changed: place again, take fonts of the new size.
  virtual void dpiChanged() { place(); }
  // Asks the container to repaint what the control covers now.
  void invalidate() const;
  // Takes `window` as the control's own: PeerOfWindow() finds this peer.
  void adoptWindow(HWND window);
  // Gives the window up, to be destroyed by the caller.
  HWND disownWindow();

 protected:
  FormPeer* form_ = nullptr;
  ContainerPeer* container_ = nullptr;
  HWND hwnd_ = nullptr;
};

// A form or a frame: a window that draws its drawn children and passes the
// mouse to the topmost label under it.
class ContainerPeer : public Peer {
 public:
  using Peer::Peer;
  ~ContainerPeer() override;

  // What the client area is filled with, and whether a single line edges it.
  virtual Color backColor() const = 0;
  virtual bool singleLine() const = 0;
  std::vector<Peer*> drawn;  // creation order, the last on top
  Peer* pressed = nullptr;   // the label that has the mouse captured
  bool swallowRelease = false;

  void addDrawn(Peer& child);
  void removeDrawn(Peer& child);
  void bringToFront(Peer& child);
  Peer* labelAt(POINT at) const;
  void paintClient(HDC dc, const RECT& area);
  void paintWindow(HDC dc) override;
  // The window procedure's work; a form adds its own messages.
  virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void paint();
  void mouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
};

// The peer behind a child window of ours or a system control we made.
Peer* PeerOfWindow(HWND window);

// The window procedure of forms and frames.
LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
inline constexpr wchar_t kFormClass[] = L"ZuruvarForm";
inline constexpr wchar_t kFrameClass[] = L"ZuruvarFrame";

// The peer that children of `container` go into, and the form it is part of.
ContainerPeer& PeerOf(Container& container);
FormPeer& FormOf(Container& container);

}  // namespace platform::backend
