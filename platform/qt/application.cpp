// The Application's start and end on Qt: one QApplication, whose loop runs
// until the last form is unloaded. Qt's own quit-on-last-window is off: forms,
// not windows, decide.
#include <QGuiApplication>
#include <QMetaObject>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/runtime_core.h"
#include "platform/qt/convert.h"
#include "platform/qt/display.h"
#include "platform/qt/lost_display.h"
#include "platform/qt/quiet_session.h"
#include "platform/qt/runtime.h"
#include "platform/qt/toolkit_texts.h"
#include "platform/qt/x11_destroy_watch.h"

namespace platform::backend {

namespace {

std::string BaseName(const std::string& path) {
  return path.substr(path.find_last_of('/') + 1);
}

// Qt reads options of its own from the command line (-reverse, -stylesheet
// FILE, -platform, ...); the program has none, so Qt gets only the name and
// the platform chosen here.
void SetQtCommandLine(Runtime& runtime, const std::string& program, const std::string& platform) {
  runtime.qtWords = {program};
  if (!platform.empty()) runtime.qtWords.insert(runtime.qtWords.end(), {"-platform", platform});
  runtime.qtArgv.clear();
  for (std::string& word : runtime.qtWords) runtime.qtArgv.push_back(word.data());
  runtime.qtArgv.push_back(nullptr);
  runtime.qtArgc = static_cast<int>(runtime.qtWords.size());
}

}  // namespace

void EnsureDisplay(int& argc, char** argv) {
  const std::string program = argc > 0 && argv[0] && *argv[0] ? argv[0] : "zuruvar";
  const DisplayChoice display = ChooseDisplay();
  if (!display.problem.empty()) {
    const std::string line = NoDisplayMessage(BaseName(program), display.problem);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);  // nothing has started that needs ending
  }
  Runtime& runtime = TheRuntime();
  runtime.program = program;
  runtime.qtPlatform = display.platform;
}

void StartToolkit(const AppInfo& info) {
  Runtime& runtime = TheRuntime();
  const std::string command = BaseName(runtime.program);
  SetQtCommandLine(runtime, runtime.program, runtime.qtPlatform);
  KeepTheSessionAsItIs();
  runtime.app = std::make_unique<QApplication>(runtime.qtArgc, runtime.qtArgv.data());
  EndAtOnceWhenTheDisplayIsLost(command);
  runtime.app->setQuitOnLastWindowClosed(false);
  runtime.app->setApplicationName(ToQString(info.title));
  runtime.app->setApplicationVersion(QString::number(info.major) + u'.' +
                                     QString::number(info.minor) + u'.' +
                                     QString::number(info.revision));
  if (!info.icon.empty()) runtime.app->setWindowIcon(ToQIcon(info.icon));
  runtime.toolkitTexts = std::make_unique<QTranslator>();
  InstallSpanishToolkitTexts(*runtime.toolkitTexts);
  if (QGuiApplication::platformName() == u"xcb") {
    runtime.destroyWatch = std::make_unique<DestroyedWindowWatch>();
    runtime.app->installNativeEventFilter(runtime.destroyWatch.get());
  }
}

void EndToolkit() {
  Runtime& runtime = TheRuntime();
  runtime.destroyWatch.reset();
  runtime.toolkitTexts.reset();
  runtime.icons.clear();
  runtime.scrollBarStyle.reset();
  runtime.app.reset();
}

}  // namespace platform::backend
