// The program's start beside the floor, a bare window of the same toolkit:
// the time from starting the process to the first frame on the screen, and
// the peak resident memory with one main window and with ten windows open.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "desktop.h"

namespace {

namespace fs = std::filesystem;
using namespace desktop;

fs::path ThisProgram() {
  return fs::read_symlink("/proc/self/exe");
}
fs::path Zuruvar() {
  return ThisProgram().parent_path().parent_path() / "startup" / "zuruvar";
}

// The floor's windows take the size, in pixels at 15 twips a pixel, of the
// program's window they stand beside, since the memory a window's picture
// takes grows with its area.
struct Size {
  int width, height;
};
constexpr Size kSplash{7815 / 15, 4455 / 15};
constexpr Size kMainWindow{12255 / 15, 6480 / 15};

// What runs: the program, or the floor bare or dressed (see floor.h).
enum class Subject { kBareFloor, kDressedFloor, kProgram };

std::unique_ptr<Process> Start(Subject subject, int windows, Size size) {
  if (subject == Subject::kProgram)
    return std::make_unique<Process>(Zuruvar(), ProgramEnvironment());
  std::vector<std::string> arguments{"--floor", std::to_string(windows), std::to_string(size.width),
                                     std::to_string(size.height)};
  if (subject == Subject::kDressedFloor) arguments.emplace_back("dressed");
  return std::make_unique<Process>(ThisProgram(), ProgramEnvironment(), arguments);
}

// Both the splash and the floor's window are centred, so the screen's centre
// leaves the root's black when their first frame is drawn.
bool CentreIsBlack() {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QPoint centre = screen->geometry().center();
  const QImage image = screen->grabWindow(0, centre.x(), centre.y(), 1, 1).toImage();
  return image.pixel(0, 0) == qRgb(0, 0, 0);
}

double PeakRssMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void FirstFrame(benchmark::State& state, Subject subject) {
  for (auto _ : state) {
    if (!WaitFor(CentreIsBlack, 5s)) state.SkipWithError("the screen did not clear");
    const auto start = Clock::now();
    auto process = Start(subject, 1, kSplash);
    while (CentreIsBlack()) {
      if (!process->Running() || Clock::now() - start > 10s) {
        state.SkipWithError("nothing was drawn");
        break;
      }
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}

bool WaitForWindows(Process& process, std::size_t count) {
  return WaitFor([&] { return VisibleWindowsOf(process.pid()).size() == count; }, 15s);
}

// The program's windows open on top of each other with no window manager, so
// "+" of the newest one is always within reach.
bool OpenMainWindows(Process& program, std::size_t count) {
  const WindowId main = WaitForWindowNamed(program.pid(), "ZURUVAR | Nuevo", 15s);
  if (main == 0) return false;
  for (std::size_t open = 1; open < count; ++open) {
    const auto plus = PlusButtonOf(main);
    if (!plus) return false;
    Click(*plus);
    if (!WaitForWindows(program, open + 1)) return false;
    // A window just mapped may not take a click yet.
    std::this_thread::sleep_for(300ms);
  }
  return true;
}

void PeakRss(benchmark::State& state, Subject subject) {
  const auto windows = static_cast<std::size_t>(state.range(0));
  double total = 0;
  for (auto _ : state) {
    auto process = Start(subject, static_cast<int>(windows), kMainWindow);
    const bool ready = subject == Subject::kProgram ? OpenMainWindows(*process, windows)
                                                    : WaitForWindows(*process, windows);
    if (!ready) {
      state.SkipWithError("the windows did not open");
      break;
    }
    std::this_thread::sleep_for(500ms);  // let the windows settle and paint
    total += PeakRssMiB(process->pid());
  }
  state.counters["peak_rss_MiB"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

#define ZURUVAR_FIRST_FRAME(name, subject)     \
  BENCHMARK_CAPTURE(FirstFrame, name, subject) \
      ->UseManualTime()                        \
      ->Unit(benchmark::kMillisecond)          \
      ->Iterations(10)                         \
      ->Repetitions(5)                         \
      ->ReportAggregatesOnly(true)
#define ZURUVAR_PEAK_RSS(name, subject)     \
  BENCHMARK_CAPTURE(PeakRss, name, subject) \
      ->Arg(1)                              \
      ->Arg(10)                             \
      ->Iterations(3)                       \
      ->Unit(benchmark::kMillisecond)

ZURUVAR_FIRST_FRAME(bare_floor, Subject::kBareFloor);
ZURUVAR_FIRST_FRAME(dressed_floor, Subject::kDressedFloor);
ZURUVAR_FIRST_FRAME(zuruvar, Subject::kProgram);
ZURUVAR_PEAK_RSS(bare_floor, Subject::kBareFloor);
ZURUVAR_PEAK_RSS(dressed_floor, Subject::kDressedFloor);
ZURUVAR_PEAK_RSS(zuruvar, Subject::kProgram);

}  // namespace
