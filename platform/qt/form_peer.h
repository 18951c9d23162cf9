// The Qt side of a form: its top-level widget, on top of what the layer holds
// for every form (platform/core/form_peer_core.h), and the border that Qt
// takes as window flags. It raises the form's events only through Raise()
// (core/runtime_core.h) and owns none of its controls: they belong to the window class.
#pragma once

#include <QWidget>
#include <cstddef>
#include <string_view>

#include "platform/core/form_peer_core.h"
#include "platform/form.h"
#include "platform/icon.h"
#include "platform/qt/peer.h"
#include "platform/text_box.h"
#include "platform/types.h"

namespace platform::backend {

// The frame and title bar that a sizable form's outer size counts, in twips,
// whatever the window manager draws: 8 pixels each side and a 31-pixel title
// bar at 96 DPI. Window managers differ (and frame a window only after it is
// shown), so the layouts made for this frame look the same under every one.
struct FrameSize {
  Twips width;
  Twips height;
};
inline constexpr FrameSize kNominalFrame{240, 585};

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

class FormPeer : public Peer, public FormPeerCore {
 public:
  explicit FormPeer(Form& form);
  ~FormPeer() override;

  Form& owner;
  FormWindow* window() const { return static_cast<FormWindow*>(widget()); }

  // Centred on the screen before the window manager framed it: centred again,
  // its real frame included, once it is framed.
  bool centreAgainWhenFramed = false;
  // Off the taskbar where the X11 hint cannot be set: a tool window.
  bool toolFallback = false;

  // The frame that Width() and Height() count: kNominalFrame, or none for a
  // borderless form.
  FrameSize frame() const;
  QSize framePixels() const;

  void applyForm(Change what) override;  // the styles as window flags
  AxisNow axisNow(Axis axis) const override;
  void showWindow() override;
  void hideUnloaded() override;
  void applyToolFallback();
  // Before the first show: no larger than the screen's available area, and
  // centred in it when so designed (see FitInArea).
  void fitOnScreen();
  // Once the window manager has framed a window centred before: centred
  // again with the frame it really has.
  void centreFramed();
  void raiseResize();
  void userClosed();

 private:
  void applyStyles();
  void applyTitle();
  void resizeOuter(Axis axis);
};

}  // namespace platform::backend
