// What platform/application.h declares that no toolkit shapes: the
// application's description, program end, the forms handed over and alive,
// and Run() around the backend's event loop. The Application's start and
// end are the backend's (application.cpp there).
#include "platform/application.h"

#include <memory>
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
