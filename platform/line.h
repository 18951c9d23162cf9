// A straight line between two points of its container, in twips. It is drawn
// over the controls created before it and takes no mouse input.
#pragma once

#include <memory>

#include "platform/control.h"

namespace platform {

class Line {
 public:
  explicit Line(Container& parent);
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;
  ~Line();

  Twips X1() const;
  Twips Y1() const;
  Twips X2() const;
  Twips Y2() const;
  void setX1(Twips x);
  void setY1(Twips y);
  void setX2(Twips x);
  void setY2(Twips y);

  Color BorderColor() const;
  void setBorderColor(Color color);
  int BorderWidth() const;  // pixels
  void setBorderWidth(int pixels);

  bool Visible() const;
  void setVisible(bool visible);

 private:
  friend class backend::PeerAccess;
  backend::PeerPtr peer_;
};

}  // namespace platform
