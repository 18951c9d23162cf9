// Measures what the Windows text box costs for long texts: one line of
// "palabra " words of 100 k, 1 M and 10 M units, and the same lengths as lines
// of 80 units, each set, pasted (Ctrl+V of the clipboard, into an empty box)
// and typed into (a key at the end, with the repaint), and the length and the
// first line read (as much of it as a title takes, as the form reads it). The
// key's time is for the text as pasted. Run under Wine on a display:
//   build/windows/tests/support/with_desktop --no-window-manager wine
//     build/windows/bench/windows/text_box_measure.exe
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench/windows/measuring.h"
#include "platform/application.h"
#include "platform/core/shown_title.h"
#include "platform/text_box.h"
#include "platform/win32/clipboard.h"
#include "platform/win32/text_view.h"

namespace {

using measuring::ControlKey;
using measuring::Pump;
using measuring::Seconds;

constexpr std::size_t kTitleUnits = platform::backend::kMaxShownTitle;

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

}  // namespace

int main(int argc, char** argv) {
  platform::Application application(argc, argv, platform::AppInfo{});
  MeasureForm form;
  form.Show();
  const HWND window = reinterpret_cast<HWND>(form.hWnd());
  const HWND box = FindWindowExW(window, nullptr, platform::backend::kTextViewClass, nullptr);
  const auto paint = [&] {
    UpdateWindow(box);
    Pump();
  };
  std::printf(
      "| text | units | set (s) | set and paint (s) | set and all laid out (s) | paste and paint "
      "(s) | a key at the end (ms) | length (ms) | first line (ms) |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|\n");
  for (const std::size_t lineLength : {std::size_t{0}, std::size_t{80}}) {
    for (const std::size_t length : {100'000u, 1'000'000u, 10'000'000u}) {
      const std::u16string text = Words(length, lineLength);
      form.txt.setText(u"");
      Pump();
      const double set = Seconds([&] { form.txt.setText(text); });
      const double painted = set + Seconds(paint);
      // The lines off screen are laid out in idle slices after the set.
      platform::backend::TextView& view = *platform::backend::TextView::FromWindow(box);
      const double laidOut = painted + Seconds([&] {
                               while (!view.layout().complete()) {
                                 MSG message;
                                 if (GetMessageW(&message, nullptr, 0, 0) <= 0) break;
                                 DispatchMessageW(&message);
                               }
                             });

      form.txt.setText(u"");
      Pump();
      platform::backend::PutTextOnClipboard(box, text);
      const double pasted = Seconds([&] {
        ControlKey(box, 'V');
        paint();
      });

      ControlKey(box, VK_END);
      paint();
      const double keyMs = 1000 * Seconds([&] {
                             SendMessageW(box, WM_CHAR, L'x', 1);
                             paint();
                           });

      std::size_t readLength = 0;
      const double lengthMs = 1000 * Seconds([&] { readLength = form.txt.TextLength(); });
      std::size_t firstLine = 0;
      const double firstMs =
          1000 * Seconds([&] { firstLine = form.txt.FirstLine(kTitleUnits).size(); });
      std::printf("| %s | %zu | %.2f | %.2f | %.2f | %.2f | %.2f | %.3f | %.3f |\n",
                  lineLength ? "lines of 80" : "one line", readLength - 1, set, painted, laidOut,
                  pasted, keyMs, lengthMs, firstMs);
      std::fflush(stdout);
      static_cast<void>(firstLine);
    }
  }
  form.Unload();
  return 0;
}
