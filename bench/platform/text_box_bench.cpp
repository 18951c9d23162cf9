// The text box at the lengths the main window meets: what its Change handler
// asks on every keystroke (the length and the first line, which must not grow
// with the text), reading the whole text once per count, and setting texts
// with short lines and with one long line (wrapped anywhere).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <string>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/text_box.h"

namespace {

class BoxForm : public platform::Form {
 public:
  BoxForm() {
    setClientSize(12255, 6480);
    txt.Move(360, 0, 11895, 5775);
    txt.setFont({u"Calibri", 14.25f, false});
  }
  platform::TextBox txt{*this};
};

std::u16string Lines(std::size_t length) {
  const std::u16string line = u"Hola mundo, ¿qué tal? Esto es una línea de prueba 2012.\r\n";
  std::u16string text;
  text.reserve(length + line.size());
  while (text.size() < length) text += line;
  text.resize(length);
  return text;
}

BoxForm& ShownBox(const std::u16string& text) {
  auto& form = platform::NewForm<BoxForm>();
  form.Show();
  form.txt.setText(text);
  QCoreApplication::processEvents();
  return form;
}

void BM_LengthAndFirstLine(benchmark::State& state) {
  BoxForm& form = ShownBox(Lines(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(form.txt.TextLength());
    benchmark::DoNotOptimize(form.txt.FirstLine());
  }
  form.Unload();
  QCoreApplication::processEvents();
}
BENCHMARK(BM_LengthAndFirstLine)->Arg(1000)->Arg(100'000)->Arg(10'000'000);

void BM_WholeText(benchmark::State& state) {
  BoxForm& form = ShownBox(Lines(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(form.txt.Text());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  form.Unload();
  QCoreApplication::processEvents();
}
BENCHMARK(BM_WholeText)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

void BM_SetText(benchmark::State& state, bool oneLine) {
  auto& form = platform::NewForm<BoxForm>();
  form.Show();
  const std::u16string text =
      oneLine ? std::u16string(state.range(0), u'q') : Lines(state.range(0));
  for (auto _ : state) {
    form.txt.setText(text);
    form.txt.setText(u"");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  form.Unload();
  QCoreApplication::processEvents();
}
BENCHMARK_CAPTURE(BM_SetText, lines, false)
    ->Arg(100'000)
    ->Arg(5'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SetText, one_line, true)
    ->Arg(100'000)
    ->Arg(5'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
