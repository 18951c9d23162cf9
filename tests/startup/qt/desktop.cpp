/*
 * Starts the installed program and a Wayland compositor as child processes, and watches and drives
 * windows by running X command-line tools through the shell and parsing what they print. Capture
 * runs those tools, and helpers such as PropertyValue and WindowGeometry turn the text into
 * values. Toolbar buttons have no window lookup here: ScreenPixels grabs the client area,
 * FindToolbarButtons searches it for outlines, and the points it gives are screen positions that
 * Click takes. Windows and sockets appear in their own time, so waits go through the polling in
 * WaitFor. Failed set-up throws, while a window query that finds nothing gives an empty or zero
 * value.
 */
#include "desktop.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace desktop {

namespace fs = std::filesystem;

// Blocks until the command ends. Standard error is not collected unless the command itself
// redirects it with 2>&1.
std::string Capture(const std::string& command, int* status) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run: " + command);
  std::string output;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  const int result = pclose(pipe);
  // -1 stands for a shell that did not exit normally, so it cannot be mistaken for an exit status
  // of 0 to 255.
  if (status != nullptr) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  return output;
}

// A single quote cannot be escaped inside single quotes, so the quoting is closed, an escaped
// quote added and the quoting reopened: it's becomes 'it'\''s'.
std::string Quote(std::string_view word) {
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

// The condition is tested before the clock, so it runs at least once even with a zero timeout. A
// slow condition can overrun the deadline, because it is never interrupted.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

namespace {

// The build folder is the nearest folder above this test's executable that
// holds a CMakeCache.txt.
fs::path BuildFolder() {
  for (fs::path folder = fs::read_symlink("/proc/self/exe").parent_path(); !folder.empty();
       folder = folder.parent_path()) {
    if (fs::exists(folder / "CMakeCache.txt")) return folder;
    // The parent of the root is the root itself, so without this the loop would never end.
    if (folder == folder.root_path()) break;
  }
  throw std::runtime_error("no CMake build folder above this test");
}

// The prefix member is built before the constructor body uses it, and if the install throws, its
// destructor still removes the folder.
struct Installation {
  TemporaryFolder prefix;
  Installation() {
    int status = 0;
    const std::string log = Capture("cmake --install " + Quote(BuildFolder().string()) +
                                        " --prefix " + Quote(prefix.path.string()) + " 2>&1",
                                    &status);
    if (status != 0) throw std::runtime_error("cmake --install failed:\n" + log);
  }
};

}  // namespace

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (fs::temp_directory_path() / "zuruvar-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so afterwards the pattern holds the real folder name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // The overload with an error code reports failure without a filesystem_error, which must not
  // leave a destructor.
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

namespace {

// The X display that Weston's XWayland module listens on, from its log line
// "xserver listening on display :N"; empty until it says.
std::string XWaylandDisplay(const fs::path& log) {
  const std::string text = FileText(log);
  const std::string said = "listening on display ";
  const auto at = text.find(said);
  if (at == std::string::npos) return {};
  const auto end = text.find_first_of(" \n", at + said.size());
  // For "listening on display :1\n" this gives ":1". If nothing follows the name, end is npos and
  // substr simply takes the rest.
  return text.substr(at + said.size(), end - at - said.size());
}

}  // namespace

// Changes the test process's own environment, not only that of the compositor. The constructor
// returns once the socket exists and, with XWayland, once the log has named its display.
WaylandDesktop::WaylandDesktop(XWayland xwayland) : socket_("zuruvar-test-wayland") {
  const fs::path log = runtime_.path / "weston.log";
  setenv("XDG_RUNTIME_DIR", runtime_.path.c_str(), 1);
  std::vector<std::string> command{"weston", "--backend=headless-backend.so", "--socket=" + socket_,
                                   "--idle-time=0", "--log=" + log.string()};
  if (xwayland == XWayland::kOn) command.emplace_back("--xwayland");
  compositor_ = std::make_unique<driver::ChildProcess>(command);
  const fs::path socket = runtime_.path / socket_;
  if (!WaitFor([&] { return fs::exists(socket); }, 10s))
    throw std::runtime_error("weston did not start: " + FileText(log));
  if (xwayland == XWayland::kOn) {
    // The condition stores its latest reading in xDisplay_, so the display is already there when
    // the wait succeeds.
    if (!WaitFor([&] { return !(xDisplay_ = XWaylandDisplay(log)).empty(); }, 10s))
      throw std::runtime_error("weston started no XWayland: " + FileText(log));
    setenv("DISPLAY", xDisplay_.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

WaylandDesktop::~WaylandDesktop() {
  EndCompositor();
}

std::vector<std::string> WaylandDesktop::ClientEnvironment() const {
  // Without XWayland the entry is the bare name DISPLAY with no value, the form the command line
  // tests use for a variable that is to be unset.
  return {"XDG_RUNTIME_DIR=" + runtime_.path.string(), "WAYLAND_DISPLAY=" + socket_,
          xDisplay_.empty() ? "DISPLAY" : "DISPLAY=" + xDisplay_};
}

// May be called early by a test; the destructor's second call then finds the pointer empty and
// does nothing.
void WaylandDesktop::EndCompositor() {
  compositor_.reset();
}

// The process id keeps test processes running side by side apart, but two files of the same name
// within one process share a path.
TemporaryFile::TemporaryFile(const std::string& name, const std::string& text)
    : path(fs::temp_directory_path() / (std::to_string(getpid()) + "-" + name)) {
  // The unnamed stream closes at the end of this statement, so the text is written out before the
  // constructor returns.
  std::ofstream(path) << text;
}

TemporaryFile::~TemporaryFile() {
  std::error_code ignored;
  fs::remove(path, ignored);
}

// A file that does not exist reads as empty, which lets XWaylandDisplay poll a log that may not be
// there yet.
std::string FileText(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Makes Qt use X11, since xdotool, xprop and xwininfo see only X windows.
std::vector<std::string> ProgramEnvironment() {
  return {"QT_QPA_PLATFORM=xcb"};
}

fs::path InstalledProgram() {
  // Installed on the first call and reused afterwards; the prefix is removed when the process
  // exits normally. If the install throws, the next call tries again.
  static const Installation installation;
  return installation.prefix.path / "bin" / "zuruvar";
}

namespace {

std::vector<std::string> CommandLine(const fs::path& program,
                                     const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return words;
}

driver::ChildOptions Loud(const std::vector<std::string>& extraEnvironment,
                          const std::optional<fs::path>& errorFile) {
  driver::ChildOptions options;
  options.environment = extraEnvironment;
  options.quiet = false;
  options.errorFile = errorFile;
  return options;
}

}  // namespace

Process::Process(const fs::path& program, const std::vector<std::string>& extraEnvironment,
                 const std::vector<std::string>& arguments,
                 const std::optional<fs::path>& errorFile)
    : ChildProcess(CommandLine(program, arguments), Loud(extraEnvironment, errorFile)) {}

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Id(WindowId window) {
  return std::to_string(window);
}

// The value part of one `xprop -notype` line: "NAME = value".
std::string PropertyValue(WindowId window, const char* name) {
  const std::string line = Capture("xprop -notype -id " + Id(window) + " " + name + " 2>/dev/null");
  // An unset property is printed without " = ", so it comes back empty, as does a window that has
  // gone.
  const auto equals = line.find(" = ");
  if (equals == std::string::npos) return {};
  std::string value = line.substr(equals + 3);
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

}  // namespace

std::vector<WindowId> VisibleWindowsOf(pid_t pid) {
  std::vector<WindowId> windows;
  for (const auto& word :
       Words(Capture("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null")))
    windows.push_back(std::stoul(word));
  return windows;
}

std::string WindowName(WindowId window) {
  std::string value = PropertyValue(window, "_NET_WM_NAME");
  // xprop shows a UTF-8 string in double quotes, with \" and \\ escaped.
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
  std::string name;
  for (std::size_t i = 1; i + 1 < value.size(); ++i) {
    // Skips the backslash and keeps the character after it, so "a\"b" gives a"b. The bound stops
    // the closing quote from being taken as an escaped character.
    if (value[i] == '\\' && i + 2 < value.size()) ++i;
    name += value[i];
  }
  return name;
}

// Lists the windows afresh on each poll, so one that is mapped or renamed later is still found.
// Returns 0 on timeout; if several windows bear the name, the last one listed wins.
WindowId WaitForWindowNamed(pid_t pid, const std::string& name, std::chrono::milliseconds timeout) {
  WindowId found = 0;
  WaitFor(
      [&] {
        for (WindowId window : VisibleWindowsOf(pid))
          if (WindowName(window) == name) found = window;
        return found != 0;
      },
      timeout);
  return found;
}

std::vector<std::string> WindowStates(WindowId window) {
  std::vector<std::string> states;
  std::string value = PropertyValue(window, "_NET_WM_STATE");
  for (auto& c : value)
    if (c == ',') c = ' ';
  for (const auto& word : Words(value)) states.push_back(word);
  return states;
}

// "1, 1, 20, 1" becomes {1, 1, 20, 1}. The result is empty when the property is not set, so check
// its size before indexing.
std::vector<long> FrameExtents(WindowId window) {
  std::string value = PropertyValue(window, "_NET_FRAME_EXTENTS");
  for (auto& c : value)
    if (c == ',') c = ' ';
  std::vector<long> extents;
  for (const auto& word : Words(value)) extents.push_back(std::stol(word));
  return extents;
}

WindowId ActiveWindow() {
  const auto words = Words(Capture("xdotool getactivewindow 2>/dev/null"));
  return words.empty() ? 0 : std::stoul(words.front());
}

Geometry WindowGeometry(WindowId window) {
  // xwininfo gives the window's own area on the screen, inside any frame.
  Geometry geometry;
  // If xwininfo prints nothing for the window, all four fields stay 0.
  std::istringstream in(Capture("xwininfo -id " + Id(window)));
  for (std::string line; std::getline(in, line);) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    const int value = std::atoi(line.c_str() + colon + 1);
    if (line.find("Absolute upper-left X") != std::string::npos) geometry.x = value;
    if (line.find("Absolute upper-left Y") != std::string::npos) geometry.y = value;
    // The label must start the line, so other lines that mention a width are not taken for the
    // window's own.
    if (line.find("  Width") == 0) geometry.width = value;
    if (line.find("  Height") == 0) geometry.height = value;
  }
  return geometry;
}

namespace {

std::vector<Point> FindToolbarButtons(WindowId mainWindow) {
  const Geometry client = WindowGeometry(mainWindow);
  const std::string pixels = ScreenPixels(client);
  if (pixels.empty()) return {};
  auto outline = [&](int x, int y) {
    // Pixels lie row by row, three bytes each: with a width of 400, the pixel at (10, 2) starts at
    // byte (2 * 400 + 10) * 3 = 2430.
    const char* rgb = pixels.data() + (static_cast<std::size_t>(y) * client.width + x) * 3;
    // Compared with char literals because char may be signed, and then would never equal the int
    // 0xE0.
    return rgb[0] == '\xE0' && rgb[1] == '\xE0' && rgb[2] == '\xE0';  // RGB(224, 224, 224)
  };
  // The buttons' top edges make the row with the most outline in the lower half.
  int best = 0, bestRow = -1;
  for (int y = client.height / 2; y < client.height; ++y) {
    int count = 0;
    for (int x = 0; x < client.width; ++x) count += outline(x, y);
    // Strictly greater, so of two rows with equal counts the upper one is kept: a top edge wins
    // over a bottom edge of the same length.
    if (count > best) {
      best = count;
      bestRow = y;
    }
  }
  // The row must have outline over at least a tenth of the width, 60 pixels in a window 600 wide;
  // less counts as no toolbar yet.
  if (bestRow < 0 || best < client.width / 10) return {};
  constexpr int kIntoTheButton = 6;  // pixels below the top edge
  std::vector<Point> buttons;
  for (int left = 0; left < client.width; ++left) {
    if (!outline(left, bestRow)) continue;
    int right = left;
    while (right + 1 < client.width && outline(right + 1, bestRow)) ++right;
    // A run from 20 to 43 in a window at x = 100 gives 100 + 31 = 131, the middle of the button on
    // the screen.
    buttons.push_back({client.x + (left + right) / 2, client.y + bestRow + kIntoTheButton});
    // Resumes after this run, so an unbroken stretch of outline counts as one button.
    left = right;
  }
  return buttons;
}

}  // namespace

// Polls because the window can be mapped before its toolbar is painted. The first non-empty result
// ends the wait; after 5 seconds the result is empty.
std::vector<Point> ToolbarButtonsOf(WindowId mainWindow) {
  std::vector<Point> buttons;
  WaitFor([&] { return !(buttons = FindToolbarButtons(mainWindow)).empty(); }, 5s);
  return buttons;
}

std::optional<Point> PlusButtonOf(WindowId mainWindow) {
  const auto buttons = ToolbarButtonsOf(mainWindow);
  if (buttons.empty()) return std::nullopt;
  // Buttons are collected from left to right, so the first is the left-most.
  return buttons.front();
}

void Click(Point point) {
  // No --sync: it waits for a motion that never comes when the pointer is
  // already there.
  Capture("xdotool mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) +
          " click 1");
}

// Each xdotool run ends before the next starts, which keeps the keys in order. No Return follows
// the last line.
void TypeLines(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) Capture("xdotool key Return");
    Capture("xdotool type --delay 15 " + Quote(lines[i]));
  }
}

std::string ScreenPixels(const Geometry& area) {
  const std::string crop = std::to_string(area.width) + "x" + std::to_string(area.height) + "+" +
                           std::to_string(area.x) + "+" + std::to_string(area.y);
  std::string pixels = Capture("import -window root -crop " + crop + " -depth 8 rgb:- 2>/dev/null");
  // An area of 200x100 must give 60000 bytes. A failed grab or a crop cut off at the screen's edge
  // gives another size and is reported as empty, so callers can index by width and height.
  if (pixels.size() != static_cast<std::size_t>(area.width) * area.height * 3) return {};
  return pixels;
}

void Screenshot(const Geometry& area, const fs::path& file) {
  const std::string crop = std::to_string(area.width) + "x" + std::to_string(area.height) + "+" +
                           std::to_string(area.x) + "+" + std::to_string(area.y);
  int status = 0;
  // +repage drops the crop's offset, so the PNG is just the area and not a piece placed on a
  // screen-sized canvas.
  Capture("import -window root -crop " + crop + " +repage " + Quote(file.string()) + " 2>&1",
          &status);
  if (status != 0) throw std::runtime_error("screenshot failed: " + file.string());
}

std::optional<fs::path> ScreenshotFolder() {
  const char* folder = std::getenv("ZURUVAR_SCREENSHOTS");
  // A variable set to nothing counts as unset.
  if (folder == nullptr || *folder == '\0') return std::nullopt;
  fs::create_directories(folder);
  return fs::path(folder);
}

}  // namespace desktop
