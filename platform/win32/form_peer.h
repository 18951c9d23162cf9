// The Win32 side of a form: its top-level window, on top of what the layer
// holds for every form (platform/core/form_peer_core.h), its DPI and its
// tooltip window. It raises the form's events only through Raise()
// (core/runtime_core.h) and owns none of its controls: they belong to the window
// class.
#pragma once

#include <string>
#include <vector>

#include "platform/core/form_peer_core.h"
#include "platform/form.h"
#include "platform/icon.h"
#include "platform/win32/convert.h"
#include "platform/win32/peer.h"

namespace platform {
class TextBox;
}

namespace platform::backend {

class FormPeer : public ContainerPeer, public FormPeerCore {
 public:
  explicit FormPeer(Form& form);
  ~FormPeer() override;

  Form& owner;

  Color backColor() const override { return back; }
  bool singleLine() const override { return border == Border::Single; }

  HICON bigIcon = nullptr;  // made here, destroyed here
  HICON smallIcon = nullptr;
  int dpi = kDefaultDpi;
  HWND tooltips = nullptr;
  int showCommand = SW_SHOW;  // how the window first shows
  HWND lastFocus = nullptr;   // given back when the window is activated again

  // widthSet and heightSet (FormPeerCore) differ from the other size by the
  // frame the window system draws. A style change keeps a client size set
  // last.
  SIZE sizeWhenRestored{-1, -1};  // set while minimised, none if negative

  // The outer size and state the last Resize saw: Windows reports some sizes
  // twice, and a Resize comes once per real change.
  SIZE sizeAtLastResize{-1, -1};
  bool minimizedAtLastResize = false;

  DWORD style() const;
  DWORD exStyle() const;
  void applyStyles() override;
  void applyClientSize();
  void applyIcon() override;
  void applyBack() override;
  AxisNow axisNow(Axis axis) const override;
  void resizeClient(Twips width, Twips height) override;
  void resizeOuter(Axis axis, Twips size) override;
  void showWindow() override;
  // The whole client area at once, drawn off screen with every child window
  // over its parent (Peer::paintWindow), bottom first: at the first show and
  // when the window grows.
  void putWholePicture();
  SIZE clientSize{0, 0};  // as the last WM_SIZE or whole picture had it
  void hideUnloaded() override;
  void centreOnScreen();
  // The outer rectangle as if the window were not minimised.
  RECT normalRect() const;
  void resizeIfChanged();
  void raiseResize();
  void dpiChanged(int newDpi, const RECT* suggested);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void updateToolTip(Peer& control);
  void dropToolTip(Peer& control);
  void addToolOf(Peer& control);
  // Every control of the form, in any of its containers: a DPI change
  // places them all again.
  std::vector<Peer*> controls;

 private:
  void sendTitle(std::u16string_view shown) override;
};

// A window that is not painted yet is on screen in black under Wine until
// its picture comes: the system creates its surface, all black, and maps
// it inside ShowWindow, then paints it window by window, and Wine may put
// what is drawn so far on screen at any drawing call, with the rest of the
// rectangle around it. So the first paint message of any window of a form
// being shown (WM_NCPAINT, WM_ERASEBKGND or WM_PAINT, the first drawing
// in the new surface) puts the form's whole picture first.
void PutFirstPictureIfDue(HWND window, UINT message);

}  // namespace platform::backend
