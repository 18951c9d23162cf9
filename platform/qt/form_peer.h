// The Qt side of a form: its top-level widget and the form's lifecycle state
// (loaded, unloaded, first shown), the design properties that Qt takes as
// window flags, and the timers that start with the form's Load. It raises the
// form's events only through Raise() (runtime.h) and owns none of its
// controls: they belong to the window class.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/icon.h"
#include "platform/qt/peer.h"

namespace platform::backend {

class TimerPeer;

// The title bar shows at most this many code units of the caption: an X11
// title of more than 16 MB of UTF-8 breaks the connection to the server.
inline constexpr int kMaxShownTitle = 4096;

class FormPeer;

class FormWindow : public QWidget {
 public:
  explicit FormWindow(FormPeer& peer) : peer_(peer) {}

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  FormPeer& peer_;
};

class FormPeer : public Peer {
 public:
  explicit FormPeer(Form& form);
  ~FormPeer() override;

  Form& owner;
  FormWindow* window() const { return static_cast<FormWindow*>(widget()); }

  bool loaded = false;
  bool unloaded = false;  // hears no more events
  bool everShown = false;
  bool centreAgainWhenFramed = false;
  // The outer size the last Resize saw: a window manager that frames the
  // window after it is shown changes the outer size without resizing the
  // client area, and that change needs a Resize of its own.
  QSize outerAtLastResize;
  // Off the taskbar where the X11 hint cannot be set: a tool window.
  bool toolFallback = false;
  std::u16string caption;
  Border border = Border::Sizable;
  bool showInTaskbar = true;
  StartPosition startPosition = StartPosition::Manual;
  IconSet icon;
  bool ownIcon = false;
  std::vector<TimerPeer*> timers;

  // The last outer and client sizes set, with the pixels they became: while
  // the window still has those pixels, the value reads back exactly as set.
  struct Remembered {
    Twips twips = 0;
    int pixels = -1;
  };
  Remembered outerWidth, outerHeight, clientWidth, clientHeight;

  void applyFlags();
  void applyToolFallback();
  void centreOnScreen();
  void raiseResize();
  void userClosed();
};

}  // namespace platform::backend
