// Application on Qt: one QApplication, whose loop runs until the last form is
// unloaded. Qt's own quit-on-last-window is off: forms, not windows, decide.
#include "platform/application.h"

#include <xcb/xcb.h>

#include <QMetaObject>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/qt/convert.h"
#include "platform/qt/runtime.h"

namespace platform {

using backend::TheRuntime;

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Qt ends the process with an abort when it cannot reach a display; say why
// in one line instead and end with status 1.
void RequireDisplay(const char* program) {
  if (Set("QT_QPA_PLATFORM") || Set("WAYLAND_DISPLAY")) return;
  const char* problem = nullptr;
  if (!Set("DISPLAY")) {
    problem = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
  } else {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) problem = "cannot open the display named by DISPLAY";
    xcb_disconnect(connection);
  }
  if (!problem) return;
  std::fprintf(stderr, "%s: %s; to try it without one: xvfb-run scripts/run.sh\n", program,
               problem);
  std::fflush(stderr);
  std::_Exit(1);  // nothing has started that needs ending
}

}  // namespace

Application::Application(int& argc, char** argv, AppInfo info) {
  RequireDisplay(argc > 0 && argv[0] ? argv[0] : "zuruvar");
  backend::Runtime& runtime = TheRuntime();
  if (runtime.app) throw Error("only one Application per process");
  runtime.app = std::make_unique<QApplication>(argc, argv);
  runtime.app->setQuitOnLastWindowClosed(false);
  runtime.app->setApplicationName(backend::ToQString(info.title));
  runtime.app->setApplicationVersion(QString::number(info.major) + u'.' +
                                     QString::number(info.minor) + u'.' +
                                     QString::number(info.revision));
  if (!info.icon.empty()) runtime.app->setWindowIcon(backend::ToQIcon(info.icon));
  runtime.info = std::move(info);
}

Application::~Application() {
  backend::Runtime& runtime = TheRuntime();
  // Every form goes before Qt does, and hears nothing on the way.
  for (Form* form : std::vector<Form*>(runtime.live)) form->Unload();
  std::vector<std::unique_ptr<Form>> remaining;
  remaining.swap(runtime.unloaded);
  for (auto& form : runtime.owned) remaining.push_back(std::move(form));
  runtime.owned.clear();
  remaining.clear();
  runtime.live.clear();
  runtime.app.reset();
}

int Application::Run() {
  backend::Runtime& runtime = TheRuntime();
  if (runtime.live.empty()) return 0;
  runtime.running = true;
  const int status = QApplication::exec();
  runtime.running = false;
  backend::DestroyRetiredForms();
  return status;
}

const AppInfo& App() {
  return TheRuntime().info;
}

void End() {
  backend::Runtime& runtime = TheRuntime();
  for (Form* form : std::vector<Form*>(runtime.live)) form->Unload();
  if (runtime.running) QCoreApplication::exit(0);
}

Form& Adopt(std::unique_ptr<Form> form) {
  Form& adopted = *form;
  TheRuntime().owned.push_back(std::move(form));
  return adopted;
}

std::vector<Form*> Forms() {
  return TheRuntime().live;
}

}  // namespace platform
