#include "platform/qt/runtime.h"

#include <QMetaObject>
#include <QWidget>
#include <cstdio>

#include "platform/qt/form_peer.h"

namespace platform::backend {

Runtime& TheRuntime() {
  static Runtime runtime;
  return runtime;
}

void WriteFailureLine(const std::string& line) {
  std::fputs(line.c_str(), stderr);
}

bool PostDestroyRetired() {
  Runtime& runtime = TheRuntime();
  if (!runtime.app) return false;
  QMetaObject::invokeMethod(
      runtime.app.get(),
      [] {
        TheRuntimeCore().reapPosted = false;
        DestroyRetiredForms();
      },
      Qt::QueuedConnection);
  return true;
}

int RunLoop() {
  return QApplication::exec();
}

void EndLoop() {
  QCoreApplication::exit(0);
}

void DeliverWaitingAndPaint() {
  // Input first: what it changes must be painted too.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // An UpdateRequest makes a window paint and flush its dirty region now; a
  // window with nothing dirty does nothing.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window, &request);
  }
}

}  // namespace platform::backend
