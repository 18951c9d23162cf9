// The program: its description, its message loop, its forms.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/form.h"
#include "platform/icon.h"

namespace platform {

// What the program tells the platform about itself (App.Title, App.Major, ...).
struct AppInfo {
  std::u16string title;
  int major = 0;
  int minor = 0;
  int revision = 0;
  IconSet icon;  // every form's icon unless it sets its own
};

// One per process. Where no display can be opened it says so in one line on
// standard error and ends the process with status 1.
class Application {
 public:
  Application(int& argc, char** argv, AppInfo info);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  // Runs the message loop until no form is left or End() is called; returns
  // the exit status.
  int Run();
};

const AppInfo& App();

// Ends the program at once: every form is unloaded with no further events and
// Run() returns.
void End();

// Hands a new form to the platform, which keeps it until it is unloaded.
Form& Adopt(std::unique_ptr<Form> form);

template <class F, class... Args>
F& NewForm(Args&&... args) {
  auto form = std::make_unique<F>(std::forward<Args>(args)...);
  F& made = *form;
  Adopt(std::move(form));
  return made;
}

// The forms that are loaded or waiting to be shown, oldest first.
std::vector<Form*> Forms();

// The whole program: F is the start-up window.
template <class F>
int Main(int argc, char** argv, AppInfo info) {
  Application application(argc, argv, std::move(info));
  NewForm<F>().Show();
  return application.Run();
}

}  // namespace platform
