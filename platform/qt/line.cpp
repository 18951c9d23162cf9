// Line on Qt: a widget over the line's bounding box that paints the line.
// Created after its siblings, it is drawn over them; mouse input passes
// through it.
#include "platform/line.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "platform/core/peer_access.h"
#include "platform/qt/convert.h"
#include "platform/qt/peer.h"

namespace platform {

using backend::ToPixels;

namespace {

class LineWidget : public QWidget {
 public:
  explicit LineWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  Twips x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Color color = rgb(0, 0, 0);
  int penWidth = 1;

  // The bounding box of both ends, wide enough for the pen.
  void place() {
    const int left = std::min(ToPixels(x1), ToPixels(x2));
    const int top = std::min(ToPixels(y1), ToPixels(y2));
    const int width = std::abs(ToPixels(x2) - ToPixels(x1)) + penWidth;
    const int height = std::abs(ToPixels(y2) - ToPixels(y1)) + penWidth;
    setGeometry(left, top, width, height);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QPoint origin = pos();
    const QPoint from(ToPixels(x1) - origin.x(), ToPixels(y1) - origin.y());
    const QPoint to(ToPixels(x2) - origin.x(), ToPixels(y2) - origin.y());
    if (penWidth <= 1) {
      painter.setPen(QPen(backend::ToQColor(color), 0));
      painter.drawLine(from, to);
      return;
    }
    const int half = penWidth / 2;
    painter.setPen(QPen(backend::ToQColor(color), penWidth, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(from + QPoint(half, half), to + QPoint(half, half));
  }
};

LineWidget& WidgetOf(const Line& line) {
  return static_cast<LineWidget&>(*backend::PeerAccess::of(line).widget());
}

}  // namespace

Line::Line(Container& parent)
    : peer_(std::make_unique<backend::Peer>(new LineWidget(backend::ContainerWidget(parent)),
                                            &backend::FormOf(parent))) {
  WidgetOf(*this).place();
  peer_->widget()->setVisible(true);
}

Line::~Line() = default;

Twips Line::X1() const {
  return WidgetOf(*this).x1;
}
Twips Line::Y1() const {
  return WidgetOf(*this).y1;
}
Twips Line::X2() const {
  return WidgetOf(*this).x2;
}
Twips Line::Y2() const {
  return WidgetOf(*this).y2;
}

void Line::setX1(Twips x) {
  backend::CheckPosition(x, "X1");
  WidgetOf(*this).x1 = x;
  WidgetOf(*this).place();
}
void Line::setY1(Twips y) {
  backend::CheckPosition(y, "Y1");
  WidgetOf(*this).y1 = y;
  WidgetOf(*this).place();
}
void Line::setX2(Twips x) {
  backend::CheckPosition(x, "X2");
  WidgetOf(*this).x2 = x;
  WidgetOf(*this).place();
}
void Line::setY2(Twips y) {
  backend::CheckPosition(y, "Y2");
  WidgetOf(*this).y2 = y;
  WidgetOf(*this).place();
}

Color Line::BorderColor() const {
  return WidgetOf(*this).color;
}
void Line::setBorderColor(Color color) {
  WidgetOf(*this).color = color;
  WidgetOf(*this).update();
}

int Line::BorderWidth() const {
  return WidgetOf(*this).penWidth;
}
void Line::setBorderWidth(int pixels) {
  if (pixels < 1) throw Error("refused BorderWidth: a line is at least one pixel wide");
  WidgetOf(*this).penWidth = pixels;
  WidgetOf(*this).place();
}

bool Line::Visible() const {
  return peer_->visible;
}
void Line::setVisible(bool visible) {
  peer_->visible = visible;
  peer_->widget()->setVisible(visible);
}

}  // namespace platform
