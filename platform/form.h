// A window. A window class derives from Form, owns its controls as members
// (each declared after its container) and connects their events to its methods
// in its constructor.
//
// Forms are made with NewForm<F>() (application.h) and belong to the platform
// until they are unloaded: by Unload(), by the user closing them, or at program
// end. Lifecycle: Show() loads the form if needed, raising onLoad once, before
// the form is first on screen; then onResize comes when it is first shown and
// after every change of size, minimising and restoring included.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/control.h"
#include "platform/icon.h"

namespace platform {

class Form : public Container {
 public:
  Form();
  ~Form() override;

  // The title. It holds the full text as set; the title bar may show a capped
  // part of a very long one.
  std::u16string Caption() const;
  void setCaption(std::u16string_view caption);

  Color BackColor() const;
  void setBackColor(Color color);

  // Design properties: set them in the constructor, before Show().
  Border BorderStyle() const;  // None (no title bar, no frame) or Sizable
  void setBorderStyle(Border border);
  bool ShowInTaskbar() const;
  void setShowInTaskbar(bool show);
  StartPosition StartUpPosition() const;
  void setStartUpPosition(StartPosition position);
  const IconSet& Icon() const;  // the application's icon unless set
  void setIcon(const IconSet& icon);
  void setClientSize(Twips width, Twips height);

  // Outer size and position, frame and title bar included (equal to the
  // client area where there is no window manager or no border).
  Twips Left() const;
  Twips Top() const;
  Twips Width() const;
  Twips Height() const;
  void setWidth(Twips width);    // throws Error when negative
  void setHeight(Twips height);  // throws Error when negative
  Twips ClientWidth() const;
  Twips ClientHeight() const;

  State WindowState() const;
  void setWindowState(State state);

  WindowHandle hWnd() const;

  void Show();    // modeless and unowned; returns at once
  void Unload();  // destroys the form; safe inside its own handlers (deferred)
  bool Loaded() const;

  Form& ParentForm() override { return *this; }
  backend::Peer& ContainerPeer() override { return *peer_; }
  backend::Peer& peer() const { return *peer_; }

  std::function<void()> onLoad = [] {};
  std::function<void()> onResize = [] {};

 private:
  std::unique_ptr<backend::Peer> peer_;
};

}  // namespace platform
