// A rectangle with a solid one-pixel border; BackStyle Opaque fills it with
// BackColor. It takes no mouse input.
#pragma once

#include "platform/control.h"

namespace platform {

class Shape : public Control {
 public:
  explicit Shape(Container& parent);
  ~Shape() override;

  Color BackColor() const;
  void setBackColor(Color color);
  Color BorderColor() const;
  void setBorderColor(Color color);
  Back BackStyle() const;
  void setBackStyle(Back style);
};

}  // namespace platform
