// A window. A window class derives from Form, owns its controls as members
// (each declared after its container) and connects their events to its methods
// in its constructor.
//
// Forms are made with NewForm<F>() (application.h) and belong to the platform
// until they are unloaded: by Unload(), by the user closing them, or at program
// end. Lifecycle: Show() loads the form if needed, raising onLoad once, before
// the form is first on screen; then onResize comes when it is first shown,
// before it is on screen, and after every change of size, minimising and
// restoring included.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/control.h"
#include "platform/icon.h"

namespace platform {

class TextBox;

class Form : public Container {
 public:
  Form();
  ~Form() override;

  // The title. It holds the full text as set; the title bar shows a capped
  // part of a long one, and is told only when that part changes.
  std::u16string Caption() const;
  void setCaption(std::u16string_view caption);
  // The title `prefix` followed by the first line of a text box of this form,
  // without copying the line: Caption() reads the box's FirstLine() when
  // asked, the title bar shows the start of the line as it is now. Throws
  // Error for a box of another form.
  void setCaption(std::u16string_view prefix, const TextBox& firstLineOf);

  Color BackColor() const;
  void setBackColor(Color color);

  // Design properties: set them in the constructor, before Show().
  Border BorderStyle() const;  // Sizable (the default) or None (no title bar, no frame)
  void setBorderStyle(Border border);
  bool ShowInTaskbar() const;
  void setShowInTaskbar(bool show);
  StartPosition StartUpPosition() const;
  void setStartUpPosition(StartPosition position);
  const IconSet& Icon() const;  // the application's icon unless set
  void setIcon(const IconSet& icon);
  void setClientSize(Twips width, Twips height);

  // Outer size and position, frame and title bar included. A borderless
  // form's outer size is its client size. A sizable form's adds its frame:
  // on Linux, where each window manager draws a frame of its own and only
  // once the window is shown, a nominal one of 240 x 585 twips, from the
  // first Resize on, whatever is drawn; setting Width or Height sets the
  // client size to the value less that frame. Left and Top are where the
  // frame really is. A new form is kept inside the screen's available area.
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

  std::function<void()> onLoad = [] {};
  std::function<void()> onResize = [] {};

 private:
  friend class backend::PeerAccess;
  backend::Peer& containerPeer() override { return *peer_; }

  backend::PeerPtr peer_;
};

}  // namespace platform
