#include "platform/qt/quiet_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform::backend {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool IsSocket(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// A runtime folder as Qt accepts it: a folder of this user's, mode 0700.
bool IsPrivateFolder(const std::string& path) {
  struct stat status {};
  return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == geteuid() && (status.st_mode & 07777) == 0700;
}

// libdbus finds the session bus in DBUS_SESSION_BUS_ADDRESS, or as the socket
// "bus" in the runtime folder; failing both it autolaunches one.
bool SessionBusKnown() {
  if (!Variable("DBUS_SESSION_BUS_ADDRESS").empty()) return true;
  const std::string runtime = Variable("XDG_RUNTIME_DIR");
  return !runtime.empty() && IsSocket(runtime + "/bus");
}

// Qt reads the runtime folder once as it starts (to see whether it runs in a
// sandbox), and makes /tmp/runtime-USER when the session names none. The
// system's folder for the user, or else a private home, serves for that read.
std::string ExistingRuntimeFolder() {
  const std::string system = "/run/user/" + std::to_string(geteuid());
  if (IsPrivateFolder(system)) return system;
  const std::string home = Variable("HOME");
  if (IsPrivateFolder(home)) return home;
  return "";
}

}  // namespace

void KeepTheSessionAsItIs() {
  // An address of no known transport: libdbus refuses it without a socket or
  // a process, and Qt goes on without the bus.
  if (!SessionBusKnown()) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  if (Variable("XDG_RUNTIME_DIR").empty()) {
    const std::string folder = ExistingRuntimeFolder();
    if (!folder.empty()) setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  }
}

}  // namespace platform::backend
