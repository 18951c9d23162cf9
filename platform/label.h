// A caption. With AutoSize off it keeps its size and wraps the caption at
// blanks inside its width; with AutoSize on it takes the size of its caption.
// Mouse: a press and release raise onMouseDown and onMouseUp for any button,
// then onClick for the left button only, when it is released over the label;
// the second press of a double click and its release raise none of them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/control.h"

namespace platform {

class Label : public Control {
 public:
  explicit Label(Container& parent);
  ~Label() override;

  std::u16string Caption() const;
  void setCaption(std::u16string_view caption);

  Color ForeColor() const;
  void setForeColor(Color color);
  Color BackColor() const;  // painted only while BackStyle is Opaque
  void setBackColor(Color color);
  Back BackStyle() const;
  void setBackStyle(Back style);
  Border BorderStyle() const;  // None or Single
  void setBorderStyle(Border border);
  Align Alignment() const;
  void setAlignment(Align alignment);
  bool AutoSize() const;
  void setAutoSize(bool autoSize);
  FontSpec Font() const;
  void setFont(const FontSpec& font);
  // A label that acts as a button is one to screen readers, whose press
  // raises onClick, as long as onClick is not emptied. Off unless set.
  bool ActsAsButton() const;
  void setActsAsButton(bool button);

  // Handlers start as no-ops, so they never need a test for null.
  std::function<void(const MouseEvent&)> onMouseDown = [](const MouseEvent&) {};
  std::function<void(const MouseEvent&)> onMouseUp = [](const MouseEvent&) {};
  std::function<void()> onClick = [] {};
};

}  // namespace platform
