// Shape on Qt: a widget that paints a rectangle with a one-pixel border and,
// when opaque, a fill. Mouse input passes through it.
#include <QPainter>
#include <QWidget>

#include "platform/core/shape_core.h"
#include "platform/qt/convert.h"
#include "platform/qt/peer.h"

namespace platform::backend {

namespace {

class ShapeWidget : public QWidget {
 public:
  ShapeWidget(QWidget* parent, const ShapeCore& shape) : QWidget(parent), shape_(shape) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (shape_.style == Back::Opaque) painter.fillRect(rect(), ToQColor(shape_.back));
    // Four one-pixel edges, so a shape one pixel wide is a solid line.
    const QColor edge = ToQColor(shape_.border);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, 1, edge);
    painter.fillRect(0, h - 1, w, 1, edge);
    painter.fillRect(0, 0, 1, h, edge);
    painter.fillRect(w - 1, 0, 1, h, edge);
  }

 private:
  const ShapeCore& shape_;
};

class ShapePeer : public ShapeCore, public Peer {
 public:
  explicit ShapePeer(Container& parent)
      : Peer(&FormOf(parent), new ShapeWidget(ContainerWidget(parent), *this)) {}

  void applyShape() override { widget_->update(); }
};

}  // namespace

PeerPtr MakeShapePeer(Container& parent) {
  return MakePeer<ShapePeer>(parent);
}

}  // namespace platform::backend
