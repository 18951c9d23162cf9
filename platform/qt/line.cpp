// Line on Qt: a widget over the line's bounding box that paints the line.
// Created after its siblings, it is drawn over them; mouse input passes
// through it.
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "platform/core/line_core.h"
#include "platform/qt/convert.h"
#include "platform/qt/peer.h"

namespace platform::backend {

namespace {

class LineWidget : public QWidget {
 public:
  LineWidget(QWidget* parent, const LineCore& line) : QWidget(parent), line_(line) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QPoint origin = pos();
    const QPoint from(ToPixels(line_.x1) - origin.x(), ToPixels(line_.y1) - origin.y());
    const QPoint to(ToPixels(line_.x2) - origin.x(), ToPixels(line_.y2) - origin.y());
    const QColor color = ToQColor(line_.color);
    if (line_.penWidth <= 1) {
      painter.setPen(QPen(color, 0));
      painter.drawLine(from, to);
      return;
    }
    const int half = line_.penWidth / 2;
    painter.setPen(QPen(color, line_.penWidth, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(from + QPoint(half, half), to + QPoint(half, half));
  }

 private:
  const LineCore& line_;
};

class LinePeer : public LineCore, public Peer {
 public:
  explicit LinePeer(Container& parent)
      : Peer(&FormOf(parent), new LineWidget(ContainerWidget(parent), *this)) {
    applyLine();
    widget_->setVisible(true);
  }

  // The bounding box of both ends, wide enough for the pen.
  void applyLine() override {
    const int left = std::min(ToPixels(x1), ToPixels(x2));
    const int top = std::min(ToPixels(y1), ToPixels(y2));
    const int width = std::abs(ToPixels(x2) - ToPixels(x1)) + penWidth;
    const int height = std::abs(ToPixels(y2) - ToPixels(y1)) + penWidth;
    widget_->setGeometry(left, top, width, height);
    widget_->update();
  }
  void place() override { applyLine(); }
};

}  // namespace

PeerPtr MakeLinePeer(Container& parent) {
  return MakePeer<LinePeer>(parent);
}

}  // namespace platform::backend
