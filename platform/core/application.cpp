// What platform/application.h declares that no toolkit shapes: one
// Application a process, the application's description, program end, the
// forms handed over and alive, and Run() around the backend's event loop.
// How the toolkit starts and ends is the backend's (StartToolkit and
// EndToolkit, in its application.cpp).
#include "platform/application.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/runtime_core.h"

namespace platform {

const AppInfo& App() {
  return backend::TheRuntimeCore().info;
}

void End() {
  backend::RuntimeCore& runtime = backend::TheRuntimeCore();
  for (Form* form : std::vector<Form*>(runtime.live)) form->Unload();
  if (runtime.running) backend::EndLoop();
}

Form& Adopt(std::unique_ptr<Form> form) {
  Form& adopted = *form;
  backend::TheRuntimeCore().owned.push_back(std::move(form));
  return adopted;
}

std::vector<Form*> Forms() {
  return backend::TheRuntimeCore().live;
}

Application::Application(int& argc, char** argv, AppInfo info) {
  backend::EnsureDisplay(argc, argv);
  backend::RuntimeCore& runtime = backend::TheRuntimeCore();
  if (runtime.started) throw Error("only one Application per process");
  backend::StartToolkit(info);
  runtime.started = true;
  runtime.info = std::move(info);
}

Application::~Application() {
  // Every form goes before the toolkit does, and hears nothing on the way.
  backend::DestroyEveryForm();
  backend::EndToolkit();
  backend::TheRuntimeCore().started = false;
}

int Application::Run() {
  backend::RuntimeCore& runtime = backend::TheRuntimeCore();
  if (runtime.live.empty()) return 0;
  runtime.running = true;
  const int status = backend::RunLoop();
  runtime.running = false;
  // What was posted and not done is done now.
  runtime.reapPosted = false;
  backend::DestroyRetiredForms();
  return status;
}

}  // namespace platform
