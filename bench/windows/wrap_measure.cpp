// Measures the wrap of one line of 10 M units of each script the Linux
// benchmark wraps (Latin, Arabic and Devanagari words, CJK with no blank,
// emoji), pasted (Ctrl+V of the clipboard, into an empty box) and laid out
// to its end, and each line set and laid out, in the Windows text box: the
// fastest of three runs of each, and each script's time over the Latin
// line's. Run under Wine on a display:
//   build/windows/tests/support/with_desktop --no-window-manager wine
//     build/windows/bench/windows/wrap_measure.exe
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/windows/measuring.h"
#include "platform/application.h"
#include "platform/text_box.h"
#include "platform/win32/clipboard.h"
#include "platform/win32/text_view.h"

namespace {

using measuring::ControlKey;
using measuring::Pump;
using measuring::Seconds;

constexpr std::size_t kUnits = 10'000'000;
constexpr int kRuns = 3;

class MeasureForm : public platform::Form {
 public:
  MeasureForm() {
    setClientSize(12255, 6480);
    txt.Move(360, 0, 11895, 5775);
    txt.setFont({u"Calibri", 14.25f, false});
  }
  platform::TextBox txt{*this};
};

struct Script {
  const char* name;
  std::u16string piece;
};

std::u16string Repeated(const std::u16string& piece, std::size_t units) {
  std::u16string text;
  text.reserve(units + piece.size());
  while (text.size() < units) text += piece;
  text.resize(units);
  return text;
}

// Until the idle slices have laid out the whole text.
void Settle(platform::backend::TextView& view) {
  while (!view.layout().complete()) {
    MSG message;
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) break;
    DispatchMessageW(&message);
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application application(argc, argv, platform::AppInfo{});
  MeasureForm form;
  form.Show();
  const HWND window = reinterpret_cast<HWND>(form.hWnd());
  const HWND box = FindWindowExW(window, nullptr, platform::backend::kTextViewClass, nullptr);
  platform::backend::TextView& view = *platform::backend::TextView::FromWindow(box);
  const Script scripts[] = {
      {"Latin words", u"Hola mundo, qué tal año "},
      {"Arabic words", u"النص العربي المكتوب هنا يتصل "},
      {"Devanagari words", u"हिन्दी भाषा में लिखा गया पाठ "},
      {"CJK (no blank)", u"中文日本語の文章と한국어"},
      {"emoji", u"\U0001F600\U0001F44D\U0001F3FD \U0001F1EA\U0001F1F8 "},
  };
  std::printf(
      "| one line of %zu units of | pasted and laid out (ms) | ÷ Latin | set and laid out "
      "(ms) | ÷ Latin |\n|---|---|---|---|---|\n",
      kUnits);
  double latinPaste = 0;
  double latinSet = 0;
  for (const Script& script : scripts) {
    const std::u16string text = Repeated(script.piece, kUnits);
    double paste = 1e9;
    double set = 1e9;
    for (int run = 0; run < kRuns; ++run) {
      form.txt.setText(u"");
      Pump();
      platform::backend::PutTextOnClipboard(box, text);
      paste = std::min(paste, Seconds([&] {
                         ControlKey(box, 'V');
                         UpdateWindow(box);
                         Settle(view);
                       }));
      form.txt.setText(u"");
      Pump();
      set = std::min(set, Seconds([&] {
                       form.txt.setText(text);
                       UpdateWindow(box);
                       Settle(view);
                     }));
    }
    if (latinPaste == 0) {
      latinPaste = paste;
      latinSet = set;
    }
    std::printf("| %s | %.0f | %.2f | %.0f | %.2f |\n", script.name, 1000 * paste,
                paste / latinPaste, 1000 * set, set / latinSet);
    std::fflush(stdout);
  }
  form.Unload();
  return 0;
}
