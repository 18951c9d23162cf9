/*
 * Opens the white windows a Floor asks for, one over another at the screen's centre, and runs the
 * event loop; dressing adds an icon and a label.
 */
#include "floor.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <memory>
#include <vector>

#include "res/icon.h"

namespace startupbench {

namespace {

QIcon ApplicationIcon() {
  QIcon icon;
  for (const auto& png : res::IconPngs()) {
    QPixmap image;
    image.loadFromData(png.data(), static_cast<uint>(png.size()), "PNG");
    icon.addPixmap(image);
  }
  return icon;
}

}  // namespace

int RunFloor(int argc, char** argv, const Floor& floor) {
  QApplication application(argc, argv);
  // QPixmap needs a live application object, so the icon is built only now.
  if (floor.dressed) QApplication::setWindowIcon(ApplicationIcon());
  const QSize size(floor.width, floor.height);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  std::vector<std::unique_ptr<QWidget>> windows;
  for (int i = 0; i < floor.windows; ++i) {
    auto window = std::make_unique<QWidget>();
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    // On a 1280 x 1024 screen at the origin, a 521 x 297 window has its corner at (639 - 260, 511
    // - 148) = (379, 363).
    window->setGeometry(QRect(screen.center() - QPoint(size.width() / 2, size.height() / 2), size));
    if (floor.dressed) {
      // The window owns the label and deletes it. It is added before show(), since a child added
      // to a visible window stays hidden until shown itself.
      auto* title = new QLabel(QStringLiteral("ZURUVAR"), window.get());
      title->setFont(QFont(QStringLiteral("Calibri"), 24));
      title->move(72, 152);  // where the splash has its title
    }
    window->show();
    windows.push_back(std::move(window));
  }
  return application.exec();
}

}  // namespace startupbench
