// Shape on Qt: a widget that paints a rectangle with a one-pixel border and,
// when opaque, a fill. Mouse input passes through it.
#include "platform/shape.h"

#include <QPainter>
#include <QWidget>

#include "platform/core/peer_access.h"
#include "platform/qt/convert.h"
#include "platform/qt/peer.h"

namespace platform {

namespace {

class ShapeWidget : public QWidget {
 public:
  explicit ShapeWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  Color back = rgb(255, 255, 255);
  Color border = rgb(0, 0, 0);
  Back style = Back::Transparent;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (style == Back::Opaque) painter.fillRect(rect(), backend::ToQColor(back));
    // Four one-pixel edges, so a shape one pixel wide is a solid line.
    const QColor edge = backend::ToQColor(border);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, 1, edge);
    painter.fillRect(0, h - 1, w, 1, edge);
    painter.fillRect(0, 0, 1, h, edge);
    painter.fillRect(w - 1, 0, 1, h, edge);
  }
};

ShapeWidget& WidgetOf(const Shape& shape) {
  return static_cast<ShapeWidget&>(*backend::PeerAccess::of(shape).widget());
}

std::unique_ptr<backend::Peer> MakeShapePeer(Container& parent) {
  return std::make_unique<backend::Peer>(new ShapeWidget(backend::ContainerWidget(parent)),
                                         &backend::FormOf(parent));
}

}  // namespace

Shape::Shape(Container& parent) : Control(parent, MakeShapePeer(parent)) {}

Shape::~Shape() = default;

Color Shape::BackColor() const {
  return WidgetOf(*this).back;
}
void Shape::setBackColor(Color color) {
  WidgetOf(*this).back = color;
  WidgetOf(*this).update();
}

Color Shape::BorderColor() const {
  return WidgetOf(*this).border;
}
void Shape::setBorderColor(Color color) {
  WidgetOf(*this).border = color;
  WidgetOf(*this).update();
}

Back Shape::BackStyle() const {
  return WidgetOf(*this).style;
}
void Shape::setBackStyle(Back style) {
  WidgetOf(*this).style = style;
  WidgetOf(*this).update();
}

}  // namespace platform
