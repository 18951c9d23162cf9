// Which window system the program shows its windows on, decided before Qt
// starts: Qt itself aborts when the platform it picks cannot open a display,
// so every platform that needs a server is tried here first.
//
// The user's QT_QPA_PLATFORM is followed as given (a list separated by ';'
// counts as reachable when one of its entries is). Without it the program
// prefers X11, XWayland included, where a server answers on DISPLAY: there
// the window manager honours centring and the splash's taskbar hint, which a
// Wayland compositor decides for itself. Where only a Wayland compositor
// answers, the program runs on it natively.
#pragma once

#include <string>

namespace platform::backend {

struct DisplayChoice {
  std::string platform;  // what to hand Qt as -platform; empty: Qt reads QT_QPA_PLATFORM
  std::string problem;   // why no display can be opened; empty when one can
};

DisplayChoice ChooseDisplay();

// The one line that says no display can be opened, naming the command run.
std::string NoDisplayMessage(const std::string& command, const std::string& problem);

}  // namespace platform::backend
