// Shape's members, the same for every backend: a value is held, then shown
// by the backend.
#include "platform/shape.h"

#include "platform/core/peer_access.h"
#include "platform/core/peer_core.h"
#include "platform/core/shape_core.h"

namespace platform {

namespace {

using backend::ShapeCore;

// The shape is const but its core comes back writable, so getters and setters share this one
// lookup.
ShapeCore& CoreOf(const Shape& shape) {
  return backend::KindOf<ShapeCore>(backend::PeerAccess::Of(shape));
}

// Stores the value before applying it, because applyShape() takes no argument and reads the core.
// setBackColor(), for instance, passes &ShapeCore::back. Nothing is compared, so setting the same
// value again still applies it.
template <class Value>
void Restyle(const Shape& shape, Value ShapeCore::*property, Value value) {
  ShapeCore& core = CoreOf(shape);
  core.*property = value;
  core.applyShape();
}

}  // namespace

// The peer is made before the Control base is constructed, and so receives only the parent.
Shape::Shape(Container& parent) : Control(parent, backend::MakeShapePeer(parent)) {}

Shape::~Shape() = default;

Color Shape::BackColor() const {
  return CoreOf(*this).back;
}
void Shape::setBackColor(Color color) {
  Restyle(*this, &ShapeCore::back, color);
}

Color Shape::BorderColor() const {
  return CoreOf(*this).border;
}
void Shape::setBorderColor(Color color) {
  Restyle(*this, &ShapeCore::border, color);
}

Back Shape::BackStyle() const {
  return CoreOf(*this).style;
}
void Shape::setBackStyle(Back style) {
  Restyle(*this, &ShapeCore::style, style);
}

}  // namespace platform
