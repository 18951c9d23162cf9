#include "platform/qt/display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QLibraryInfo>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform::backend {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Empty when an X server answers on DISPLAY, else why not.
std::string X11Problem() {
  const std::string display = Variable("DISPLAY");
  if (display.empty()) return "DISPLAY is not set";
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool failed = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  return failed ? "no X server answers on DISPLAY=" + display : "";
}

constexpr char kNoWaylandPlugin[] = "Qt's Wayland plugin is not installed (qt6-wayland)";

// The plugin that Qt's platform name "wayland" loads; qt6-wayland installs it
// with its EGL sibling.
bool QtWaylandPluginInstalled() {
  const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                       QStringLiteral("/platforms"));
  return platforms.exists(QStringLiteral("libqwayland-generic.so"));
}

// The socket a Wayland client connects to, as libwayland finds it; empty
// where a relative name has no runtime folder to lie in.
std::string WaylandSocketPath(const std::string& name) {
  if (name.starts_with('/')) return name;
  const std::string runtime = Variable("XDG_RUNTIME_DIR");
  return runtime.empty() ? "" : runtime + '/' + name;
}

bool SomeoneListensOn(const std::string& path) {
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  const bool answered = connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(socket);
  return answered;
}

// Empty when a Wayland compositor answers and Qt can speak to it, else why
// not. `unnamedCounts`: an unset WAYLAND_DISPLAY means "wayland-0", as for
// libwayland, rather than "no Wayland here".
std::string WaylandProblem(bool unnamedCounts) {
  // A socket handed over by the compositor that started us.
  if (!Variable("WAYLAND_SOCKET").empty())
    return QtWaylandPluginInstalled() ? "" : kNoWaylandPlugin;
  std::string name = Variable("WAYLAND_DISPLAY");
  if (name.empty()) {
    if (!unnamedCounts) return "WAYLAND_DISPLAY is not set";
    name = "wayland-0";
  }
  const std::string path = WaylandSocketPath(name);
  if (path.empty()) return "WAYLAND_DISPLAY=" + name + " but XDG_RUNTIME_DIR is not set";
  if (!SomeoneListensOn(path)) return "no Wayland compositor answers on WAYLAND_DISPLAY=" + name;
  if (!QtWaylandPluginInstalled()) return kNoWaylandPlugin;
  return "";
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  parts.push_back(text.substr(start));
  return parts;
}

// Why the platform named in QT_QPA_PLATFORM cannot start; empty for the ones
// that need no server (offscreen, vnc, ...), which are Qt's business.
std::string ProblemOf(const std::string& entry) {
  const std::string name = entry.substr(0, entry.find(':'));  // "name:option:option"
  if (name == "xcb") return X11Problem();
  if (name.starts_with("wayland")) return WaylandProblem(true);
  return "";
}

}  // namespace

DisplayChoice ChooseDisplay() {
  const std::string chosen = Variable("QT_QPA_PLATFORM");
  if (!chosen.empty()) {
    std::string problems;
    for (const std::string& entry : Split(chosen, ';')) {
      const std::string problem = ProblemOf(entry);
      if (problem.empty()) return {};
      problems += (problems.empty() ? "" : ", ") + problem;
    }
    return {"", "QT_QPA_PLATFORM=" + chosen + " and " + problems};
  }
  const std::string x11 = X11Problem();
  if (x11.empty()) return {"xcb", ""};
  const std::string wayland = WaylandProblem(false);
  if (wayland.empty()) return {"wayland", ""};
  if (Variable("WAYLAND_DISPLAY").empty()) return {"", x11};
  return {"", x11 + ", " + wayland};
}

std::string NoDisplayMessage(const std::string& command, const std::string& problem) {
  return command + ": no display to open (" + problem +
         "); run it inside a desktop session, or as `xvfb-run " + command + "`\n";
}

}  // namespace platform::backend
