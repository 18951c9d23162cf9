// Runs a command on a desktop of its own (x_desktop.h: Xvfb, and openbox once
// it frames windows), which ends with it; its exit status is the command's:
//   with_desktop [--no-window-manager] [--x-screen=WxHxD] command arguments...
// The Windows tests run under Wine this way (the emulator of their
// executables, and the command of the scripts in tests/windows/), on the
// machine that runs Wine. WINDOWS_TEST_SCREEN, when set, is the screen of a
// test whose window is taller than the usual one.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"
#include "x_desktop.h"

int main(int argc, char** argv) {
  driver::XDesktopOptions options;
  if (const char* screen = std::getenv("WINDOWS_TEST_SCREEN")) options.screen = screen;
  int first = 1;
  for (; first < argc; ++first) {
    const std::string arg = argv[first];
    if (arg == "--no-window-manager") {
      options.windowManager = false;
    } else if (arg.rfind("--x-screen=", 0) == 0) {
      options.screen = arg.substr(arg.find('=') + 1);
    } else {
      break;
    }
  }
  if (first == argc) {
    std::fprintf(stderr, "usage: %s [--no-window-manager] [--x-screen=WxHxD] command...\n",
                 argv[0]);
    return 2;
  }
  std::optional<driver::XDesktop> desktop;
  try {
    desktop.emplace(options);
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "with_desktop: %s\n", error.what());
    return 1;
  }
  driver::ChildOptions shown;
  shown.quiet = false;
  driver::ChildProcess command(std::vector<std::string>(argv + first, argv + argc), shown);
  const std::optional<int> status = command.WaitExit(std::chrono::hours(24));
  return status.value_or(1);
}
