/*
 * Opens `count` identical white windows, one over another at the centre of the primary screen, and
 * hands control to the event loop.
 */
#include "bare_window.h"

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <memory>
#include <vector>

namespace startupbench {

int RunBareWindows(int argc, char** argv, int count) {
  QApplication application(argc, argv);
  // The splash's 7815 x 4455 twips at 15 twips a pixel.
  const QSize size(521, 297);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Declared after the application so that the widgets are destroyed first; Qt needs the
  // application object for as long as a widget lives.
  std::vector<std::unique_ptr<QWidget>> windows;
  for (int i = 0; i < count; ++i) {
    auto window = std::make_unique<QWidget>();
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setGeometry(QRect(screen.center() - QPoint(size.width() / 2, size.height() / 2), size));
    window->show();
    windows.push_back(std::move(window));
  }
  return application.exec();
}

}  // namespace startupbench
