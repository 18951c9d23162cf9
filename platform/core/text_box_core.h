// What the layer holds for a TextBox, the same for every backend: its
// colours, border, wrapping, scroll bars and font, and the reading of its
// text: the store keeps each line break as one LF, the box reads each back as
// CR LF (platform/text/line_breaks.h). TextBox's members are written once on
// top of it (text_box.cpp here).
//
// Not here: the view that shows and edits the text, takes the focus and
// raises Change; a backend's text box peer is a Peer and a TextBoxCore, and
// makes that view.
#pragma once

#include <string_view>

#include "platform/control.h"
#include "platform/text/text_buffer.h"
#include "platform/text_box.h"
#include "platform/types.h"

namespace platform::backend {

class TextBoxCore {
 public:
  TextBoxCore(const TextBoxCore&) = delete;
  TextBoxCore& operator=(const TextBoxCore&) = delete;

  Color back = rgb(255, 255, 255);
  Color fore = rgb(0, 0, 0);
  Border border = Border::None;
  bool multiLine = true;
  Scroll bars = Scroll::Vertical;
  FontSpec font;

  bool horizontalBar() const { return bars == Scroll::Horizontal || bars == Scroll::Both; }
  bool verticalBar() const { return bars == Scroll::Vertical || bars == Scroll::Both; }

  // What a change touched, for the backend to apply: the border, or how lines
  // wrap and scroll (MultiLine, ScrollBars).
  enum class Change { Colors, Border, Wrapping, Font };
  virtual void applyTextBox(Change what) = 0;

  // The view's store, every break in it one LF.
  virtual const text::TextBuffer& store() const = 0;
  // Replaces the whole text, as an edit the user can undo; the view raises
  // Change.
  virtual void setAll(std::u16string_view text) = 0;
  virtual void takeFocus() = 0;
  virtual bool hasFocus() const = 0;

 protected:
  TextBoxCore() = default;
  virtual ~TextBoxCore() = default;
};

// The backend's: a text box's peer in `parent`, its view raising onChange.
PeerPtr MakeTextBoxPeer(TextBox& owner, Container& parent);

}  // namespace platform::backend
