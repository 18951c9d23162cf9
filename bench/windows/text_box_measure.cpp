// Measures what the Windows text box costs for long texts: setting one line
// of "palabra " words of 100 k, 1 M and 10 M units (past 10000 units the box
// stops wrapping), and the same lengths as lines of 80 units (wrapping), and
// reading the length and the first line. Run under Wine on a display:
//   tests/windows/with_display.sh wine build/windows/bench/windows/text_box_measure.exe
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/application.h"
#include "platform/text_box.h"

namespace {

class MeasureForm : public platform::Form {
 public:
  MeasureForm() {
    setClientSize(12000, 6000);
    txt.Move(0, 0, 12000, 6000);
  }
  platform::TextBox txt{*this};
};

std::u16string Words(std::size_t length, std::size_t lineLength) {
  std::u16string text;
  text.reserve(length + 16);
  std::size_t line = 0;
  while (text.size() < length) {
    if (lineLength && line >= lineLength) {
      text += u"\r\n";
      line = 0;
    }
    text += u"palabra ";
    line += 8;
  }
  text.resize(length);
  return text;
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application application(argc, argv, platform::AppInfo{});
  MeasureForm form;
  form.Show();
  std::printf("| text | units | set (s) | set and paint (s) | length (ms) | first line (ms) |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (const std::size_t lineLength : {std::size_t{0}, std::size_t{80}}) {
    for (const std::size_t length : {100'000u, 1'000'000u, 10'000'000u}) {
      const std::u16string text = Words(length, lineLength);
      form.txt.setText(u"");
      Pump();
      const double set = Seconds([&] { form.txt.setText(text); });
      const double painted = set + Seconds([&] {
                               UpdateWindow(reinterpret_cast<HWND>(form.hWnd()));
                               Pump();
                             });
      std::size_t readLength = 0;
      const double lengthMs = 1000 * Seconds([&] { readLength = form.txt.TextLength(); });
      std::size_t firstLine = 0;
      const double firstMs = 1000 * Seconds([&] { firstLine = form.txt.FirstLine().size(); });
      std::printf("| %s | %zu | %.2f | %.2f | %.3f | %.3f |\n",
                  lineLength ? "lines of 80" : "one line", readLength, set, painted, lengthMs,
                  firstMs);
      std::fflush(stdout);
      static_cast<void>(firstLine);
    }
  }
  form.Unload();
  return 0;
}
