// Application on Qt: one QApplication, whose loop runs until the last form is
// unloaded. Qt's own quit-on-last-window is off: forms, not windows, decide.
#include "platform/application.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/qt/convert.h"
#include "platform/qt/display.h"
#include "platform/qt/lost_display.h"
#include "platform/qt/quiet_session.h"
#include "platform/qt/runtime.h"
#include "platform/qt/toolkit_texts.h"
#include "platform/qt/x11_destroy_watch.h"

namespace platform {

using backend::TheRuntime;

namespace {

std::string BaseName(const std::string& path) {
  return path.substr(path.find_last_of('/') + 1);
}

// Qt reads options of its own from the command line (-reverse, -stylesheet
// FILE, -platform, ...); the program has none, so Qt gets only the name and
// the platform chosen here.
void SetQtCommandLine(backend::Runtime& runtime, const std::string& program,
                      const std::string& platform) {
  runtime.qtWords = {program};
  if (!platform.empty()) runtime.qtWords.insert(runtime.qtWords.end(), {"-platform", platform});
  runtime.qtArgv.clear();
  for (std::string& word : runtime.qtWords) runtime.qtArgv.push_back(word.data());
  runtime.qtArgv.push_back(nullptr);
  runtime.qtArgc = static_cast<int>(runtime.qtWords.size());
}

}  // namespace

Application::Application(int& argc, char** argv, AppInfo info) {
  const std::string program = argc > 0 && argv[0] && *argv[0] ? argv[0] : "zuruvar";
  const std::string command = BaseName(program);
  const backend::DisplayChoice display = backend::ChooseDisplay();
  if (!display.problem.empty()) {
    const std::string line = backend::NoDisplayMessage(command, display.problem);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);  // nothing has started that needs ending
  }
  backend::Runtime& runtime = TheRuntime();
  if (runtime.app) throw Error("only one Application per process");
  SetQtCommandLine(runtime, program, display.platform);
  backend::KeepTheSessionAsItIs();
  runtime.app = std::make_unique<QApplication>(runtime.qtArgc, runtime.qtArgv.data());
  backend::EndAtOnceWhenTheDisplayIsLost(command);
  runtime.app->setQuitOnLastWindowClosed(false);
  runtime.app->setApplicationName(backend::ToQString(info.title));
  runtime.app->setApplicationVersion(QString::number(info.major) + u'.' +
                                     QString::number(info.minor) + u'.' +
                                     QString::number(info.revision));
  if (!info.icon.empty()) runtime.app->setWindowIcon(backend::ToQIcon(info.icon));
  runtime.toolkitTexts = std::make_unique<QTranslator>();
  backend::InstallSpanishToolkitTexts(*runtime.toolkitTexts);
  if (QGuiApplication::platformName() == u"xcb") {
    runtime.destroyWatch = std::make_unique<backend::DestroyedWindowWatch>();
    runtime.app->installNativeEventFilter(runtime.destroyWatch.get());
  }
  backend::TheRuntimeCore().info = std::move(info);
}

Application::~Application() {
  backend::Runtime& runtime = TheRuntime();
  // Every form goes before Qt does, and hears nothing on the way.
  backend::DestroyEveryForm();
  runtime.destroyWatch.reset();
  runtime.toolkitTexts.reset();
  runtime.icons.clear();
  runtime.scrollBarStyle.reset();
  runtime.app.reset();
}

}  // namespace platform
