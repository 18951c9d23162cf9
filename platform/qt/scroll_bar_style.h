// The style of the text box's scroll bars: the application's, drawing with
// one palette for each set of colours. The style keeps what it draws (the
// arrows) in Qt's pixmap cache under a key that holds the palette's
// identity, and every window's widgets resolve palettes of their own, so
// each window opened and closed used to leave its arrows there, never to be
// drawn again, until the cache was full (10 MiB).
//
// Not here: the colours; the scroll bars still take them from the box.
#pragma once

#include <QPalette>
#include <QProxyStyle>
#include <QRgb>
#include <map>
#include <vector>

namespace platform::backend {

class ScrollBarStyle : public QProxyStyle {
 public:
  explicit ScrollBarStyle(QStyle* base = nullptr) : QProxyStyle(base) {}  // the application's
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;

 private:
  const QPalette& Shared(const QPalette& palette) const;

  mutable std::map<std::vector<QRgb>, QPalette> palettes_;
};

// The one instance, made with the application and gone before it.
QStyle& TheScrollBarStyle();

}  // namespace platform::backend
