// What the Windows program costs, through the platform and Win32 only, for a
// table beside the Linux benchmarks. Prints one Markdown row per figure:
// - the keystroke: our own handlers (the Change handler and the count tick of
//   a shown frmEstand) at the end of lines of 10001 and 10 M units, and a
//   key typed into the box with its count and repaint;
// - set (setText) and paste (CF_UNICODETEXT on the clipboard, then WM_PASTE,
//   the message Ctrl+V raises in the box) of 1 M and 10 M units in lines,
//   each until the box has painted and until the window has counted;
// - start to first frame of Zuruvar.exe: from CreateProcess to the splash's
//   first painted frame on the screen (a row of pixels at the middle of the work
//   area, where it centres itself, no longer the desktop's), and to its
//   first visible top-level window (EnumWindows), each polled every
//   millisecond;
// - the peak working set (GetProcessMemoryInfo) of a process with one and
//   with ten main windows, each in a process of its own (this program again,
//   with --windows N; its exit code is the peak in KiB).
// Run under Wine on a display (--start: the start's figures alone):
//   build/windows/tests/support/with_desktop --no-window-manager wine
//     build/windows/bench/windows/program_measure.exe [--start]
#include <windows.h>
// after windows.h
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "mainwin/frm_estand.h"
#include "platform/application.h"
#include "platform/win32/clipboard.h"
#include "platform/win32/text_view.h"
#include "res/program_info.h"
#include "tests/mainwin/sample_text.h"

namespace {

using mainwin::frmEstand;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs messages, waiting for the next one, until `done` holds.
void PumpUntil(const std::function<bool()>& done) {
  MSG message;
  while (!done()) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (!done()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

void WaitForCount(const frmEstand& window, int refreshesBefore) {
  PumpUntil([&] { return window.refreshCount() > refreshesBefore && !window.tmrCont.Enabled(); });
}

frmEstand& ShownWindow() {
  frmEstand& window = platform::NewForm<frmEstand>();
  window.Show();
  WaitForCount(window, 0);
  return window;
}

// The window of the main window's text box: our own text view.
HWND EditOf(const frmEstand& window) {
  HWND found = nullptr;
  EnumChildWindows(
      reinterpret_cast<HWND>(window.hWnd()),
      [](HWND child, LPARAM data) -> BOOL {
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        if (_wcsicmp(name, platform::backend::kTextViewClass) != 0) return TRUE;
        *reinterpret_cast<HWND*>(data) = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

void Row(const char* what, std::size_t units, double value, const char* unit) {
  std::printf("| %s | %zu | %.3f %s |\n", what, units, value, unit);
  std::fflush(stdout);
}

// The mean time of `work` over enough rounds to last about half a second.
double MeanMicroseconds(const std::function<void()>& work) {
  for (int rounds = 1;; rounds *= 2) {
    const auto start = Clock::now();
    for (int round = 0; round < rounds; ++round) work();
    const double seconds = SecondsSince(start);
    if (seconds > 0.5 || rounds >= (1 << 20)) return 1e6 * seconds / rounds;
  }
}

// Both handlers of a keystroke, and each alone, to tell where the time goes.
void MeasureKeystroke(frmEstand& window, std::size_t units) {
  window.txtCont.setText(sample_text::LinesOf(units));
  WaitForCount(window, window.refreshCount());
  Row("keystroke, own handlers", units, MeanMicroseconds([&] {
        window.txtCont.onChange();
        window.tmrCont.onTimer();
      }),
      "us");
  Row("the Change handler alone", units, MeanMicroseconds([&] { window.txtCont.onChange(); }),
      "us");
  Row("the count tick alone", units, MeanMicroseconds([&] { window.tmrCont.onTimer(); }), "us");
}

// A key typed into the box as the message loop hands it over, the count
// tick, and the window's repaint, without the timer's wait: the handlers
// above meet the same text every time and so change nothing on screen,
// where this changes the text and the counts, as typing does. Each key is
// taken back, untimed, so every one meets the same length.
void MeasureTypedKey(frmEstand& window, std::size_t units) {
  window.txtCont.setText(sample_text::LinesOf(units));
  WaitForCount(window, window.refreshCount());
  const HWND edit = EditOf(window);
  const HWND shown = reinterpret_cast<HWND>(window.hWnd());
  SendMessageW(edit, WM_KEYDOWN, VK_END, 0);
  const auto countAndPaint = [&] {
    window.tmrCont.onTimer();
    RedrawWindow(shown, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  };
  constexpr int kKeys = 200;
  double seconds = 0;
  for (int key = 0; key < kKeys; ++key) {
    const auto start = Clock::now();
    SendMessageW(edit, WM_CHAR, L'k', 0);
    countAndPaint();
    seconds += SecondsSince(start);
    SendMessageW(edit, WM_KEYDOWN, VK_BACK, 0);
    countAndPaint();
  }
  if (window.txtCont.TextLength() != units) std::printf("the typed keys were not taken back\n");
  Row("a typed key, counted and painted", units, 1e6 * seconds / kKeys, "us");
}

// The time from `start` until the window and its children have painted what
// is pending, as the Linux box's benchmark repaints it.
double SecondsUntilPainted(const frmEstand& window, Clock::time_point start) {
  RedrawWindow(reinterpret_cast<HWND>(window.hWnd()), nullptr, nullptr,
               RDW_UPDATENOW | RDW_ALLCHILDREN);
  return SecondsSince(start);
}

void MeasureSetAndPaste(frmEstand& window, std::size_t units) {
  const std::u16string text = sample_text::LinesOf(units);
  window.txtCont.setText(u"");
  WaitForCount(window, window.refreshCount());

  auto start = Clock::now();
  int before = window.refreshCount();
  window.txtCont.setText(text);
  Row("set, the box painted", units, SecondsUntilPainted(window, start), "s");
  WaitForCount(window, before);
  Row("set, until the window counted", units, SecondsSince(start), "s");

  window.txtCont.setText(u"");
  WaitForCount(window, window.refreshCount());
  const HWND edit = EditOf(window);
  platform::backend::PutTextOnClipboard(reinterpret_cast<HWND>(window.hWnd()), text);
  SetFocus(edit);
  start = Clock::now();
  before = window.refreshCount();
  SendMessageW(edit, WM_PASTE, 0, 0);
  Row("paste, the box painted", units, SecondsUntilPainted(window, start), "s");
  WaitForCount(window, before);
  const double seconds = SecondsSince(start);
  if (window.txtCont.TextLength() != units) std::printf("the paste lost text\n");
  Row("paste, until the window counted", units, seconds, "s");
}

std::wstring Beside(const wchar_t* relative) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self);
  path.resize(path.find_last_of(L"\\/") + 1);
  return path + relative;
}

PROCESS_INFORMATION Start(std::wstring commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::printf("cannot start %ls\n", commandLine.c_str());
    std::exit(1);
  }
  return process;
}

bool HasVisibleWindow(DWORD processId) {
  struct Search {
    DWORD processId;
    bool found;
  } search{processId, false};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& search = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != search.processId || !IsWindowVisible(window)) return TRUE;
        search.found = true;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The screen's pixels in a short row at the middle of the work area. A row,
// not one pixel: the desktop may be a pattern, and the splash changes some
// pixel of it whatever it paints there.
class ScreenRow {
 public:
  ScreenRow() : screen_(GetDC(nullptr)) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    left_ = (work.left + work.right) / 2 - kLength / 2;
    top_ = (work.top + work.bottom) / 2;
  }
  ScreenRow(const ScreenRow&) = delete;
  ScreenRow& operator=(const ScreenRow&) = delete;
  ~ScreenRow() { ReleaseDC(nullptr, screen_); }
  std::vector<COLORREF> Read() const {
    std::vector<COLORREF> pixels;
    for (int x = left_; x < left_ + kLength; ++x) pixels.push_back(GetPixel(screen_, x, top_));
    return pixels;
  }

 private:
  static constexpr int kLength = 4;
  HDC screen_;
  int left_ = 0, top_ = 0;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The median of five starts, each ended once its splash has painted.
void MeasureStart() {
  const ScreenRow middle;
  std::vector<double> shown, painted;
  for (int run = 0; run < 5; ++run) {
    const std::vector<COLORREF> desktop = middle.Read();
    const auto start = Clock::now();
    const PROCESS_INFORMATION process =
        Start(L"\"" + Beside(L"..\\..\\startup\\Zuruvar.exe") + L"\"");
    double visibleAfter = 0;
    while (middle.Read() == desktop) {
      if (visibleAfter == 0 && HasVisibleWindow(process.dwProcessId))
        visibleAfter = SecondsSince(start);
      if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) {
        std::printf("Zuruvar.exe ended before it painted its splash\n");
        std::exit(1);
      }
    }
    painted.push_back(SecondsSince(start));
    if (visibleAfter == 0) visibleAfter = painted.back();  // both within one poll
    shown.push_back(visibleAfter);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // The desktop shows again where the splash was.
    PumpUntil([&] { return middle.Read() == desktop; });
  }
  Row("start to the splash shown (median of 5)", 0, 1000 * Median(shown), "ms");
  Row("start to the splash's first frame (median of 5)", 0, 1000 * Median(painted), "ms");
}

void MeasureMemory(int windows) {
  const PROCESS_INFORMATION process =
      Start(L"\"" + Beside(L"program_measure.exe") + L"\" --windows " + std::to_wstring(windows));
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD kib = 0;
  GetExitCodeProcess(process.hProcess, &kib);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  Row(windows == 1 ? "peak working set, one window" : "peak working set, ten windows",
      static_cast<std::size_t>(windows), kib / 1024.0, "MiB");
}

// In a process of its own: opens `windows` main windows ("+" on the first),
// lets each count and paint, and returns the peak working set in KiB.
int PeakWithWindows(int windows) {
  frmEstand& first = ShownWindow();
  while (static_cast<int>(platform::Forms().size()) < windows) first.lblButton(0).onClick();
  for (platform::Form* form : platform::Forms()) {
    auto& window = static_cast<frmEstand&>(*form);
    WaitForCount(window, 0);
    UpdateWindow(reinterpret_cast<HWND>(window.hWnd()));
  }
  PumpUntil([] { return true; });
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<int>(counters.PeakWorkingSetSize / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application application(argc, argv, res::ProgramInfo());
  if (argc == 3 && std::string(argv[1]) == "--windows") return PeakWithWindows(std::atoi(argv[2]));
  if (argc == 2 && std::string(argv[1]) == "--start") {
    MeasureStart();
    return 0;
  }

  std::printf("| figure | units or windows | Wine |\n|---|---|---|\n");
  frmEstand& window = ShownWindow();
  for (const std::size_t units : {10'001u, 10'000'000u}) MeasureKeystroke(window, units);
  for (const std::size_t units : {10'001u, 10'000'000u}) MeasureTypedKey(window, units);
  for (const std::size_t units : {1'000'000u, 10'000'000u}) MeasureSetAndPaste(window, units);
  // Out of the way of the splash, which shows where this window is.
  ShowWindow(reinterpret_cast<HWND>(window.hWnd()), SW_HIDE);
  PumpUntil([] { return true; });
  MeasureStart();
  MeasureMemory(1);
  MeasureMemory(10);
  return 0;
}
