// What the layer holds for a Label, the same for every backend: its caption,
// colours, styles and font, whether it acts as a button, and what its mouse
// events raise. Label's members are written once on top of it (label.cpp
// here): a value that changes nothing tells the toolkit nothing (the count
// bar sets every caption and colour on each tick, most of them to what they
// were).
//
// Not here: how the toolkit shows the caption, measures it for AutoSize, or
// reports the mouse; a backend's label peer is a Peer and a LabelCore, and
// calls mousePressed(), mouseDoubleClicked(), mouseReleased() and
// pressAsButton() with what it hears.
#pragma once

#include <string>

#include "platform/control.h"
#include "platform/label.h"
#include "platform/types.h"

namespace platform::backend {

class FormPeerCore;

class LabelCore {
 public:
  LabelCore(const LabelCore&) = delete;
  LabelCore& operator=(const LabelCore&) = delete;

  std::u16string caption;
  Color fore = rgb(0, 0, 0);
  Color back = rgb(255, 255, 255);
  Back style = Back::Transparent;
  Border border = Border::None;
  Align align = Align::Left;
  bool autoSize = false;
  FontSpec font;
  bool actsAsButton = false;

  // What a change touched, for the backend to apply.
  enum class Change { Caption, Colors, BackStyle, Border, Alignment, AutoSize, Font };
  virtual void applyLabel(Change what) = 0;
  // With AutoSize on, takes the size of the caption, its lines unwrapped, as
  // the layer's geometry too; else does nothing.
  virtual void fitToCaption() = 0;

  // A button to screen readers: the window made it one and gave it a Click
  // handler (an emptied handler is none).
  bool isButton() const;

  // The mouse, as the backend hears it: a press of any button; the second
  // press of a double click, which raises nothing and neither does its
  // release; a release, which clicks when it is of the left button and over
  // the label.
  void mousePressed(const MouseEvent& event);
  void mouseDoubleClicked();
  void mouseReleased(const MouseEvent& event, bool clicks);
  // A screen reader's press: Click, when the label is a button. False when it
  // is not one.
  bool pressAsButton();

 protected:
  LabelCore(Label& owner, FormPeerCore& form) : owner_(owner), form_(form) {}
  virtual ~LabelCore() = default;

 private:
  Label& owner_;
  FormPeerCore& form_;
  bool swallowRelease_ = false;
};

// The backend's: a label's peer in `parent`.
PeerPtr MakeLabelPeer(Label& owner, Container& parent);

}  // namespace platform::backend
