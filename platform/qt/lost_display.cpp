#include "platform/qt/lost_display.h"

#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cstdlib>

#include "platform/qt/runtime.h"

namespace platform::backend {

namespace {

std::string theLine;
QtMessageHandler previousHandler = nullptr;

[[noreturn]] void EndNow() {
  if (::write(STDERR_FILENO, theLine.data(), theLine.size()) < 0) {
    // Nothing is left to tell.
  }
  _exit(1);
}

// The warnings with which Qt's X11 and Wayland plugins announce the exit()
// that follows; what they say is in our line.
bool AnnouncesLostConnection(const QString& message) {
  return message.startsWith(QLatin1String("The X11 connection broke")) ||
         message.startsWith(QLatin1String("The Wayland connection broke"));
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && AnnouncesLostConnection(message)) EndNow();
  if (previousHandler) previousHandler(type, context, message);
}

// Any other exit() while the QApplication lives comes from inside Qt: a
// normal end returns from main, which destroys the Application first.
void OnExit() {
  if (TheRuntime().app) EndNow();
}

}  // namespace

void EndAtOnceWhenTheDisplayIsLost(const std::string& command) {
  static bool installed = false;
  if (installed) return;
  installed = true;
  theLine = command + ": the connection to the display was lost; the program ends\n";
  previousHandler = qInstallMessageHandler(OnMessage);
  std::atexit(OnExit);
}

}  // namespace platform::backend
