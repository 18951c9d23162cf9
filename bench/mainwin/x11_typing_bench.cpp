// What a user feels of typing and pasting, measured on a real X server from
// outside the toolkit: keys go in through XTest, and repaints are seen
// through XDamage on the window, as the server sees them. Each row runs on
// the program's main window and on the floor (the toolkit's plain text box
// alone in a window of the same size), and the table gives their ratio.
//
// It starts its own Xvfb and openbox. The main window is driven only through
// the platform's API and its native window, so any text box behind
// platform::TextBox is measured the same way. Run with --help for the rows.
#include <QGuiApplication>
#include <QStyleHints>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/x11/floor_window.h"
#include "bench/x11/gui_thread.h"
#include "bench/x11/report.h"
#include "bench/x11/typing_options.h"
#include "bench/x11/typing_rows.h"
#include "bench/x11/xlib_window.h"
#include "mainwin/frm_estand.h"
#include "platform/application.h"
#include "res/program_info.h"
#include "sample_text.h"
#include "tests/support/x_desktop.h"

namespace {

using namespace std::chrono_literals;
using mainwin::frmEstand;
using xbench::Rect;

// One line of words: 69 letters and a blank, as long as the lines of
// sample_text::LinesOf with their CR LF.
std::u16string OneLineOf(std::size_t units) {
  std::u16string text;
  text.reserve(units);
  while (text.size() < units) text += text.size() % 70 == 69 ? u' ' : u'w';
  return text;
}

// Lines of words of other scripts, of about 70 code units with their CR LF,
// words never cut: shaped, joined, from fallback fonts.
struct ScriptSample {
  const char* name;
  std::u16string_view words;  // each ends with a blank, or is one cluster
};
constexpr ScriptSample kScripts[] = {
    {"arabic", u"النص العربي المكتوب هنا يتصل حرفا بحرف "},
    {"devanagari", u"हिन्दी भाषा में लिखा गया यह पाठ क्षेत्रीय शब्दों से "},
    {"cjk", u"中文日本語の文章と한국어漢字かな交じり文"},
    {"emoji",
     u"\U0001F600\U0001F44D\U0001F3FD \U0001F468\u200D\U0001F469\u200D\U0001F467 "
     u"\U0001F1EA\U0001F1F8 "},
};

std::u16string ScriptLinesOf(std::u16string_view words, std::size_t units) {
  std::u16string line;
  // Whole code points only: a pair is never cut at the line's end.
  for (std::size_t at = 0; line.size() < 66; at = (at + 1) % words.size()) {
    line += words[at];
    if (words[at] >= 0xD800 && words[at] <= 0xDBFF) line += words[++at];
  }
  line += u"\r\n";
  return sample_text::Repeated(line, units);
}

constexpr std::size_t kUnitsPerMb = 500'000;  // UTF-16: two bytes a code unit

// The platform's 15 twips to a pixel, each control placed to the nearest
// pixel inside its container.
int Pixels(platform::Twips twips) {
  return static_cast<int>(std::lround(twips / 15.0f));
}

// The program's main window, as the platform shows it.
class MainWindow : public xbench::Subject {
 public:
  MainWindow() : form_(platform::NewForm<frmEstand>()) { form_.Show(); }
  ~MainWindow() override {
    if (form_.Loaded()) form_.Unload();
  }

  std::uintptr_t Window() const override { return form_.hWnd(); }
  Rect Box() const override {
    const platform::TextBox& box = form_.txtCont;
    return {Pixels(form_.frmeTexto.Left()) + Pixels(box.Left()),
            Pixels(form_.frmeTexto.Top()) + Pixels(box.Top()), Pixels(box.Width()),
            Pixels(box.Height())};
  }
  std::optional<Rect> Bar() const override {
    const platform::Label& count = form_.lblCont(0);
    return Rect{
        Pixels(form_.frmeTCont.Left()) + Pixels(form_.frmeSCont.Left()) + Pixels(count.Left()),
        Pixels(form_.frmeTCont.Top()) + Pixels(form_.frmeSCont.Top()) + Pixels(count.Top()),
        Pixels(count.Width()), Pixels(count.Height())};
  }
  void SetText(std::u16string_view text) override { form_.txtCont.setText(text); }
  bool HasFocus() const override { return form_.txtCont.HasFocus(); }
  void Expect(std::size_t units, std::size_t) override { expected_ = units; }
  bool HoldsExpected() const override { return form_.txtCont.TextLength() == expected_; }
  // The bar's first value is the length.
  bool ShowsExpected() const override {
    const std::string digits = std::to_string(expected_);
    return HoldsExpected() &&
           form_.lblCont(0).Caption() == std::u16string(digits.begin(), digits.end());
  }

  // The floor's design, from this window's.
  xbench::FloorDesign FloorDesign() const {
    const platform::FontSpec font = form_.txtCont.Font();
    return {Pixels(form_.ClientWidth()), Pixels(form_.ClientHeight()), Box(),
            QString::fromStdU16String(font.name), font.points};
  }

 private:
  frmEstand& form_;
  std::size_t expected_ = 0;
};

// 10000000 as "10 000 000".
std::string Units(std::size_t units) {
  const std::string digits = std::to_string(units);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  return grouped;
}

const char* CursorName(xbench::Cursor cursor) {
  switch (cursor) {
    case xbench::Cursor::kEnd:
      return "end";
    case xbench::Cursor::kStart:
      return "start";
    case xbench::Cursor::kMiddle:
      return "middle";
  }
  return "";
}

class Runner {
 public:
  // `flashMs`: the cursor's normal blink period, for the idle rows that
  // let it blink.
  Runner(const xbench::TypingOptions& options, int flashMs)
      : options_(options), flashMs_(flashMs) {}

  int Run() {
    xbench::XProbe probe;
    probe_ = &probe;
    floorDesign_ = xbench::OnGui([] {
      MainWindow window;
      return window.FloorDesign();
    });
    RunKeys();
    RunPastes();
    RunCopies();
    keyTable_.PrintText(std::cout);
    std::cout << '\n';
    pasteTable_.PrintText(std::cout);
    std::cout << '\n';
    copyTable_.PrintText(std::cout);
    if (!options_.csv.empty()) {
      std::ofstream csv(options_.csv);
      keyTable_.PrintCsv(csv);
      csv << '\n';
      pasteTable_.PrintCsv(csv);
      csv << '\n';
      copyTable_.PrintCsv(csv);
    }
    return failures_ == 0 ? 0 : 1;
  }

 private:
  xbench::MakeSubject Program() const {
    return [] { return std::make_unique<MainWindow>(); };
  }
  xbench::MakeSubject Floor() const {
    return [design = floorDesign_] { return std::make_unique<xbench::FloorWindow>(design); };
  }
  xbench::MakeSubject Xlib() const {
    return [design = floorDesign_] {
      return std::make_unique<xbench::XlibWindow>(design.clientWidth, design.clientHeight,
                                                  design.box);
    };
  }

  void Report(const std::string& row, const char* subject, const std::string& error) {
    if (error.empty()) return;
    std::fprintf(stderr, "%s, %s: %s\n", row.c_str(), subject, error.c_str());
    ++failures_;
  }

  void AddKeyRow(const std::string& layout, xbench::KeyRow row) {
    const std::size_t units = row.text.size();
    row.pairs = units > 100'000 ? options_.bigPairs : options_.pairs;
    const std::string name = layout + " " + Units(units) + " " + CursorName(row.cursor);
    std::fprintf(stderr, "keys: %s\n", name.c_str());
    const xbench::KeyFigures program = xbench::MeasureKeys(probe(), Program(), row);
    Report(name, "zuruvar", program.error);
    const xbench::KeyFigures floor = xbench::MeasureKeys(probe(), Floor(), row);
    Report(name, "floor", floor.error);
    // The bare window types only at the end.
    xbench::KeyFigures xlib;
    if (row.cursor == xbench::Cursor::kEnd) {
      xlib = xbench::MeasureKeys(probe(), Xlib(), row);
      Report(name, "xlib", xlib.error);
    }
    const double programRow = xbench::Median(program.rowMs);
    const double floorRow = xbench::Median(floor.rowMs);
    const double xlibRow = xbench::Median(xlib.rowMs);
    const double programBar = xbench::Median(program.barMs);
    keyTable_.Add({layout, Units(units), CursorName(row.cursor), xbench::Fixed(programRow, 2),
                   xbench::Fixed(floorRow, 2), xbench::Ratio(programRow, floorRow),
                   xbench::Fixed(xlibRow, 2), xbench::Ratio(programRow, xlibRow),
                   xbench::Fixed(programBar, 2), xbench::Ratio(programBar, floorRow),
                   std::to_string(program.rowMs.size())});
  }

  void RunKeys() {
    for (const std::size_t units : options_.keys) {
      if (options_.lines) AddKeyRow("lines", {sample_text::LinesOf(units)});
      if (options_.oneLine) AddKeyRow("one line", {OneLineOf(units)});
    }
    for (const ScriptSample& script : kScripts)
      for (const std::size_t units : options_.scriptKeys)
        AddKeyRow(std::string(script.name) + " lines", {ScriptLinesOf(script.words, units)});
    for (const std::size_t units : options_.cursorRows) {
      AddKeyRow("one line", {OneLineOf(units), xbench::Cursor::kStart});
      AddKeyRow("one line", {OneLineOf(units), xbench::Cursor::kMiddle});
    }
  }

  void AddPasteRow(const std::string& layout, std::size_t mb, std::u16string text) {
    const xbench::PasteRow row{std::move(text), std::chrono::seconds(options_.idleSeconds),
                               std::chrono::seconds(options_.blinkIdleSeconds), flashMs_};
    const std::string name = "paste " + layout + " " + std::to_string(mb) + " MB";
    std::fprintf(stderr, "%s\n", name.c_str());
    const xbench::PasteFigures program = xbench::MeasurePaste(probe(), Program(), row);
    Report(name, "zuruvar", program.error);
    const xbench::PasteFigures floor = xbench::MeasurePaste(probe(), Floor(), row);
    Report(name, "floor", floor.error);
    const char* reset = program.peakReset && floor.peakReset ? "" : " (peak not reset)";
    pasteTable_.Add(
        {layout + " " + std::to_string(mb) + " MB", Units(row.text.size()),
         xbench::Fixed(program.settledMs, 1), xbench::Fixed(floor.settledMs, 1),
         xbench::Ratio(program.settledMs, floor.settledMs),
         xbench::Fixed(program.peakMiB, 1) + reset, xbench::Fixed(floor.peakMiB, 1),
         xbench::Fixed(program.riseMiB, 1), xbench::Fixed(floor.riseMiB, 1),
         xbench::Ratio(program.riseMiB, floor.riseMiB),
         xbench::Fixed(100 * program.idleCpuShare, 2), xbench::Fixed(100 * floor.idleCpuShare, 2),
         xbench::Fixed(100 * program.blinkCpuShare, 3), xbench::Fixed(100 * floor.blinkCpuShare, 3),
         xbench::Fixed(program.blinkRepaintsPerS, 1), xbench::Fixed(floor.blinkRepaintsPerS, 1)});
  }

  void RunPastes() {
    for (const std::size_t mb : options_.pasteMb)
      AddPasteRow("lines", mb, sample_text::LinesOf(mb * kUnitsPerMb));
    for (const std::size_t mb : options_.pasteLineMb)
      AddPasteRow("one line", mb, OneLineOf(mb * kUnitsPerMb));
  }

  void RunCopies() {
    for (const std::size_t mb : options_.copyMb) {
      const std::size_t units = mb * kUnitsPerMb;
      const std::string name = "copy lines " + std::to_string(mb) + " MB";
      std::fprintf(stderr, "%s\n", name.c_str());
      const xbench::CopyFigures program =
          xbench::MeasureCopy(probe(), Program(), sample_text::LinesOf(units));
      Report(name, "zuruvar", program.error);
      const xbench::CopyFigures floor =
          xbench::MeasureCopy(probe(), Floor(), sample_text::LinesOf(units));
      Report(name, "floor", floor.error);
      const char* reset = program.peakReset && floor.peakReset ? "" : " (peak not reset)";
      copyTable_.Add({"lines " + std::to_string(mb) + " MB", Units(units),
                      std::to_string(program.bytesRead), xbench::Fixed(program.copiedMs, 1),
                      xbench::Fixed(floor.copiedMs, 1),
                      xbench::Ratio(program.copiedMs, floor.copiedMs),
                      xbench::Fixed(program.peakMiB, 1) + reset, xbench::Fixed(floor.peakMiB, 1),
                      xbench::Fixed(program.riseMiB, 1), xbench::Fixed(floor.riseMiB, 1)});
    }
  }

  xbench::XProbe& probe() { return *probe_; }

  const xbench::TypingOptions& options_;
  const int flashMs_;
  xbench::XProbe* probe_ = nullptr;
  xbench::FloorDesign floorDesign_;
  int failures_ = 0;
  xbench::Table keyTable_{{"text", "code units", "key at", "row: zuruvar ms", "row: floor ms",
                           "row ÷ floor", "row: xlib ms", "row ÷ xlib", "bar: zuruvar ms",
                           "bar ÷ floor row", "keys"}};
  xbench::Table pasteTable_{{"paste", "code units", "settled: zuruvar ms", "floor ms", "÷ floor",
                             "peak RSS: zuruvar MiB", "floor MiB", "rise: zuruvar MiB", "floor MiB",
                             "rise ÷ floor", "idle CPU: zuruvar %", "floor %",
                             "blinking: zuruvar %", "floor %", "repaints/s: zuruvar", "floor"}};
  xbench::Table copyTable_{{"copy", "code units", "bytes read", "copied: zuruvar ms", "floor ms",
                            "÷ floor", "peak RSS: zuruvar MiB", "floor MiB", "rise: zuruvar MiB",
                            "floor MiB"}};
};

}  // namespace

int main(int argc, char** argv) {
  xbench::TypingOptions options;
  if (!xbench::ParseTypingOptions(argc, argv, options)) {
    std::fputs(xbench::kTypingUsage, stderr);
    return 2;
  }
  std::optional<driver::XDesktop> desktop;
  try {
    driver::XDesktopOptions screen;
    screen.screen = "1920x1080x24";
    desktop.emplace(screen);
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "x11_typing_bench: %s\n", error.what());
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  unsetenv("WAYLAND_DISPLAY");

  int qtArgc = 1;
  platform::Application application(qtArgc, argv, res::ProgramInfo());
  // A blinking cursor would repaint the row on its own, as if a key had;
  // only the idle rows that ask for it let it blink.
  const int flashMs = QGuiApplication::styleHints()->cursorFlashTime();
  QGuiApplication::styleHints()->setCursorFlashTime(0);

  int status = 1;
  std::thread measurer([&] {
    try {
      status = Runner(options, flashMs).Run();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "x11_typing_bench: %s\n", error.what());
    }
    xbench::OnGui([] { QCoreApplication::exit(0); });
  });
  QCoreApplication::exec();
  measurer.join();
  return status;
}
