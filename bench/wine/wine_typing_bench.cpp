// What a user feels of typing into the Windows program under Wine, beside
// Wine's notepad (the system's edit control) on the same text: each is
// started under Wine on an Xvfb and openbox of the bench's own, the text is
// put on the X clipboard and pasted with Ctrl+V, and then letters and
// BackSpaces go in through XTest while XDamage reports the window's repaints
// (the tools of bench/x11/). A key counts as shown once its repaint changes
// the pixels of the cursor's row; for the program, the count bar's repaint
// is timed too.
//
//   WINEPREFIX=... wine_typing_bench PATH/Zuruvar.exe [--units=0,10001,...]
//       [--pairs=20] [--subjects=zuruvar,notepad]
//
// The prefix should be the tests' (scripts/wine-prefix.sh makes one); the
// bench sets the caret not to blink in it, and notepad's font, wrapping and
// size to the program's box.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/wine/window_finder.h"
#include "bench/x11/awaited_repaint.h"
#include "bench/x11/report.h"
#include "bench/x11/x_probe.h"
#include "tests/support/child_process.h"
#include "tests/support/x_desktop.h"

namespace {

using namespace std::chrono_literals;
using xbench::Clock;
using xbench::Rect;

constexpr auto kQuiet = 300ms;  // no repaint for this long: the window has settled
constexpr auto kSettleLimit = 600s;
constexpr auto kKeyLimit = 60s;

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// Lines of 68 letters and a break, 70 units each in UTF-16 with CR LF, as
// the Linux bench's "lines"; the X clipboard carries LF, which Wine turns
// into CR LF.
std::string LinesOf(std::size_t units) {
  std::string text;
  text.reserve(units);
  std::size_t windowsUnits = 0;
  while (windowsUnits + 70 <= units) {
    text.append(68, 'w');
    text += '\n';
    windowsUnits += 70;
  }
  text.append(units - windowsUnits, 'e');
  return text;
}

struct Options {
  std::string exe;
  std::vector<std::string> units = {"0", "10001", "1000000", "10000000"};
  std::vector<std::string> subjects = {"zuruvar", "notepad"};
  int pairs = 20;
  std::string wineLog;  // where Wine's standard error goes (its WINEDEBUG channels)
  bool trace = false;   // each key's moments on CLOCK_MONOTONIC_RAW, Wine's clock
};

Options& TheOptions() {
  static Options options;
  return options;
}

// Milliseconds on the clock Wine's +timestamp channel reads.
double RawMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_RAW, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct SubjectKind {
  std::string name;     // in the table
  std::string command;  // what wine starts
  std::string instance;
  std::string title;
  bool counts;  // has a count bar to time
};

// One started program, its window watched by the probe while it lives.
class Started {
 public:
  Started(xbench::XProbe& probe, xbench::WindowFinder& finder, const SubjectKind& kind)
      : probe_(probe) {
    driver::ChildOptions options;
    if (!TheOptions().wineLog.empty()) options.errorFile = TheOptions().wineLog;
    process_ = std::make_unique<driver::ChildProcess>(
        std::vector<std::string>{"wine", kind.command}, options);
    window_ = finder.Await(kind.instance, kind.title, 60s);
    size_ = finder.Size(window_);
    probe_.Watch(window_);
    probe_.Activate();
    std::this_thread::sleep_for(500ms);
    Settle();
  }

  // Waits until no repaint came for a while and the process has stopped
  // working: a program busy with a paste repaints nothing until it is done,
  // and the program lays a long text out in idle slices after it.
  void Settle() {
    const auto giveUp = Clock::now() + kSettleLimit;
    for (;;) {
      if (!probe_.WaitQuiet(kQuiet, kSettleLimit))
        throw std::runtime_error("the window never stopped repainting");
      const long before = CpuTicks();
      std::this_thread::sleep_for(250ms);
      // A tick is 10 ms: at most one in 250 ms is a process at rest.
      if (CpuTicks() - before <= 1) return;
      if (Clock::now() > giveUp) throw std::runtime_error("the program never came to rest");
    }
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;
  ~Started() {
    probe_.Unwatch();
    process_->Stop();
  }

  Rect size() const { return size_; }

 private:
  // User and system time of the process, all its threads, in clock ticks.
  long CpuTicks() const {
    std::ifstream stat("/proc/" + std::to_string(process_->pid()) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command's name, which is in parentheses.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14) user = std::atol(field.c_str());
      if (i == 15) system = std::atol(field.c_str());
    }
    return user + system;
  }

  xbench::XProbe& probe_;
  std::unique_ptr<driver::ChildProcess> process_;
  std::uintptr_t window_ = 0;
  Rect size_;
};

// Bands of rows of the window that one letter changed, top to bottom.
std::vector<Rect> ChangedBands(xbench::XProbe& probe, Started& started) {
  const Rect window = started.size();
  const std::vector<std::uint32_t> before = probe.Grab(window);
  probe.Send(xbench::Key::kLetter);
  started.Settle();
  const std::vector<std::uint32_t> after = probe.Grab(window);
  probe.Send(xbench::Key::kBackSpace);
  started.Settle();
  const auto width = static_cast<std::size_t>(window.width);
  if (before.size() != after.size() || before.size() != width * std::size_t(window.height))
    throw std::runtime_error("the window is not wholly on the screen");
  std::vector<Rect> bands;
  for (int y = 0; y < window.height; ++y) {
    const auto offset = static_cast<std::ptrdiff_t>(width * std::size_t(y));
    const bool changed =
        !std::equal(before.begin() + offset, before.begin() + offset + std::ptrdiff_t(width),
                    after.begin() + offset);
    if (!changed) continue;
    // Rows a few pixels apart are one band (a letter's ascender and
    // descender around an unchanged row).
    if (!bands.empty() && y - (bands.back().y + bands.back().height) <= 3) {
      bands.back().height = y - bands.back().y + 1;
    } else {
      bands.push_back({0, y, window.width, 1});
    }
  }
  if (bands.empty()) throw std::runtime_error("a typed letter changed nothing in the window");
  return bands;
}

// The text on the X clipboard, served by xclip, which hands a large text
// over in parts as X asks (INCR), from a file of its own while it lives.
class Clipboard {
 public:
  explicit Clipboard(const std::string& text) {
    char name[] = "/tmp/wine_typing_bench_XXXXXX";
    const int file = mkstemp(name);
    if (file < 0) throw std::runtime_error("cannot make a file for the clipboard");
    path_ = name;
    const bool written = write(file, text.data(), text.size()) == ssize_t(text.size());
    close(file);
    if (!written) throw std::runtime_error("cannot write the clipboard's text");
    xclip_ = std::make_unique<driver::ChildProcess>(
        std::vector<std::string>{"xclip", "-quiet", "-selection", "clipboard", "-i", path_});
    std::this_thread::sleep_for(500ms);  // it owns the clipboard, and Wine has heard of it
  }
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;
  ~Clipboard() {
    xclip_.reset();
    unlink(path_.c_str());
  }

 private:
  std::string path_;
  std::unique_ptr<driver::ChildProcess> xclip_;
};

struct Figures {
  std::vector<double> rowMs, barMs;
  std::string error;
};

Figures MeasureKeys(xbench::XProbe& probe, xbench::WindowFinder& finder, const SubjectKind& kind,
                    std::size_t units, int pairs) {
  Figures figures;
  try {
    Started started(probe, finder, kind);
    std::optional<Clipboard> clipboard;
    if (units > 0) {
      clipboard.emplace(LinesOf(units));
      const std::vector<std::uint32_t> empty = probe.Grab(started.size());
      probe.Send(xbench::Key::kPaste);
      // The text may come from another process (Wine's clipboard manager
      // renders it from X) while the program waits, idle.
      const auto giveUp = Clock::now() + kSettleLimit;
      while (probe.Grab(started.size()) == empty) {
        if (Clock::now() > giveUp) throw std::runtime_error("the paste showed nothing");
        std::this_thread::sleep_for(50ms);
      }
      started.Settle();
      probe.Send(xbench::Key::kTextEnd);
      started.Settle();
    }
    const std::vector<Rect> bands = ChangedBands(probe, started);
    if (TheOptions().trace)
      for (const Rect& band : bands)
        std::fprintf(stderr, "a letter changed rows %d to %d\n", band.y, band.y + band.height - 1);
    // The cursor's row is the tallest band, a line of text: the count bar
    // above the box and notepad's status bar below it are of smaller type.
    const auto tallest =
        std::max_element(bands.begin(), bands.end(),
                         [](const Rect& a, const Rect& b) { return a.height <= b.height; });
    const Rect row = *tallest;
    const std::optional<Rect> bar =
        kind.counts && tallest != bands.begin() ? std::optional<Rect>(bands.front()) : std::nullopt;
    if (kind.counts && !bar) throw std::runtime_error("the count bar did not change");
    for (int i = 0; i < 2 * pairs; ++i) {
      const bool letter = i % 2 == 0;
      xbench::AwaitedRepaint rowRepaint(probe, row);
      std::optional<xbench::AwaitedRepaint> barRepaint;
      std::vector<xbench::AwaitedRepaint*> awaited{&rowRepaint};
      if (bar) awaited.push_back(&barRepaint.emplace(probe, *bar));
      const double sentRaw = RawMs();
      const Clock::time_point sent =
          probe.Send(letter ? xbench::Key::kLetter : xbench::Key::kBackSpace);
      xbench::AwaitRepaints(probe, awaited, sent + kKeyLimit);
      if (TheOptions().trace)
        std::fprintf(stderr, "key %d sent at %.3f, row seen %.2f ms later\n", i, sentRaw,
                     Milliseconds(*rowRepaint.Seen() - sent));
      started.Settle();
      figures.rowMs.push_back(Milliseconds(*rowRepaint.Seen() - sent));
      if (barRepaint) figures.barMs.push_back(Milliseconds(*barRepaint->Seen() - sent));
    }
  } catch (const std::exception& error) {
    figures.error = error.what();
  }
  return figures;
}

constexpr char kUsage[] =
    "usage: WINEPREFIX=... wine_typing_bench PATH/Zuruvar.exe [--units=0,10001,1000000,10000000]\n"
    "           [--pairs=20] [--subjects=zuruvar,notepad] [--wine-log=FILE] [--trace]\n"
    "  --units     the texts: that many code units in lines of 70, pasted; 0 is an empty box\n"
    "  --pairs     a letter and a BackSpace, this many times a row (the median of all keys)\n"
    "  --wine-log  Wine's standard error, with the WINEDEBUG channels asked for\n"
    "  --trace     each key's moment on Wine's clock (+timestamp), to read beside that log\n";

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> items;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) items.push_back(item);
  return items;
}

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

// The caret blinks on its own repaints, which would pass for a key's: it is
// kept still. Notepad gets the program's font and wrapping and a window of
// about its size.
void PreparePrefix(const Rect& programWindow) {
  const std::string add = "wine reg add ";
  const std::string quiet = " /f >/dev/null 2>&1";
  Run(add + "'HKCU\\Control Panel\\Desktop' /v CursorBlinkRate /t REG_SZ /d -1" + quiet);
  const std::string notepad = add + "'HKCU\\Software\\Microsoft\\Notepad' ";
  Run(notepad + "/v lfFaceName /t REG_SZ /d Calibri" + quiet);
  Run(notepad + "/v iPointSize /t REG_DWORD /d 142" + quiet);
  Run(notepad + "/v fWrap /t REG_DWORD /d 1" + quiet);
  Run(notepad + "/v iWindowPosDX /t REG_DWORD /d " + std::to_string(programWindow.width) + quiet);
  Run(notepad + "/v iWindowPosDY /t REG_DWORD /d " + std::to_string(programWindow.height) + quiet);
}

std::string Stats(const std::vector<double>& values) {
  if (values.empty()) return "-";
  return xbench::Fixed(xbench::Median(values), 2);
}

std::string Range(const std::vector<double>& values) {
  if (values.empty()) return "-";
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  return xbench::Fixed(*low, 1) + "-" + xbench::Fixed(*high, 1);
}

int Main(int argc, char** argv) {
  Options& options = TheOptions();
  bool understood = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = arg.substr(arg.find('=') + 1);
    if (arg.rfind("--units=", 0) == 0) {
      options.units = Split(value);
    } else if (arg.rfind("--pairs=", 0) == 0) {
      options.pairs = std::atoi(value.c_str());
    } else if (arg.rfind("--subjects=", 0) == 0) {
      options.subjects = Split(value);
    } else if (arg.rfind("--wine-log=", 0) == 0) {
      options.wineLog = value;
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg.rfind("--", 0) != 0 && options.exe.empty()) {
      options.exe = arg;
    } else {
      understood = false;
    }
  }
  if (!understood || options.exe.empty() || options.pairs < 1 || !std::getenv("WINEPREFIX")) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  driver::XDesktopOptions screen;
  screen.screen = "1920x1080x24";
  driver::XDesktop desktop(screen);
  setenv("WINEDEBUG", "-all", 0);
  xbench::XProbe probe;
  xbench::WindowFinder finder;

  // Wine names a window's class after its executable, in lower case.
  std::string instance = options.exe.substr(options.exe.find_last_of('/') + 1);
  for (char& c : instance) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const SubjectKind program{"zuruvar", options.exe, instance, "ZURUVAR |", true};
  const SubjectKind notepad{"notepad", "notepad", "notepad.exe", "", false};
  {
    // The program's first start sizes notepad's window and warms Wine.
    Started first(probe, finder, program);
    PreparePrefix(first.size());
  }
  xbench::Table table{{"text", "code units", "keys", "subject", "row ms (median)", "row ms (range)",
                       "bar ms (median)", "bar ms (range)"}};
  int status = 0;
  for (const std::string& units : options.units) {
    for (const std::string& name : options.subjects) {
      const SubjectKind& kind = name == "notepad" ? notepad : program;
      const Figures figures = MeasureKeys(probe, finder, kind, std::stoul(units), options.pairs);
      if (!figures.error.empty()) {
        std::fprintf(stderr, "wine_typing_bench: %s at %s units: %s\n", name.c_str(), units.c_str(),
                     figures.error.c_str());
        status = 1;
      }
      table.Add({units == "0" ? "empty" : "lines", units, std::to_string(figures.rowMs.size()),
                 name, Stats(figures.rowMs), Range(figures.rowMs), Stats(figures.barMs),
                 Range(figures.barMs)});
      std::fprintf(stderr, "wine_typing_bench: %s, %s units: row %s ms\n", name.c_str(),
                   units.c_str(), Stats(figures.rowMs).c_str());
    }
  }
  table.PrintText(std::cout);
  std::system("wineserver -k >/dev/null 2>&1");
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "wine_typing_bench: %s\n", error.what());
    return 1;
  }
}
