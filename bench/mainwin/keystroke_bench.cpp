// One keystroke at the end of texts of several lengths, measured two ways:
// our own handlers alone (the Change handler and the tick that counts), and
// the whole way from the key event to the refreshed bar, toolkit included
// (the 10 ms count timer among it). The last length puts the keys on a short
// line below a very long first line, which the title is made from.
#include <QtCore/qnamespace.h>
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <cstddef>
#include <map>
#include <string>

#include "mainwin/frm_estand.h"
#include "platform/application.h"
#include "sample_text.h"
#include "tests/support/qt/driver_qt.h"

namespace {

using mainwin::frmEstand;

// Runs events until a refresh later than the `refreshesBefore`-th has run and
// no count is pending.
void RunEventsUntilCounted(const frmEstand& window, int refreshesBefore) {
  while (window.refreshCount() <= refreshesBefore || window.tmrCont.Enabled()) {
    QCoreApplication::processEvents();
  }
}

// Lengths from this one on stand for a first line of that many units with a
// short second line below it, where the keys go.
constexpr long kLongFirstLine = 20'000'000;

std::u16string TextOf(std::size_t length) {
  if (length < static_cast<std::size_t>(kLongFirstLine)) return sample_text::LinesOf(length);
  return std::u16string(length, u'w') + u"\r\nbreve";
}

// One shown window per length, its text set and counted, the cursor at its
// end; kept for the whole run, since the longest take seconds to fill.
frmEstand& WindowWithText(std::size_t length) {
  static std::map<std::size_t, frmEstand*> windows;
  frmEstand*& window = windows[length];
  if (window == nullptr) {
    window = &platform::NewForm<frmEstand>();
    window->Show();
    window->txtCont.setText(TextOf(length));
    driver::qt::PressKey(window->txtCont, Qt::Key_End, Qt::ControlModifier);
    RunEventsUntilCounted(*window, 0);
  }
  return *window;
}

void BM_OwnHandlers(benchmark::State& state) {
  frmEstand& window = WindowWithText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    window.txtCont.onChange();
    window.tmrCont.onTimer();
  }
}

// Each timed keystroke is undone, untimed, so every one meets the same length.
void BM_KeyToRefreshedBar(benchmark::State& state) {
  frmEstand& window = WindowWithText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    const int before = window.refreshCount();
    const auto start = std::chrono::steady_clock::now();
    driver::TypeText(window.txtCont, u"k");
    RunEventsUntilCounted(window, before);
    QCoreApplication::processEvents();  // the bar's repaint
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());

    const int undone = window.refreshCount();
    driver::qt::PressKey(window.txtCont, Qt::Key_Backspace);
    RunEventsUntilCounted(window, undone);
  }
}

void Lengths(benchmark::internal::Benchmark* bench) {
  for (long length : {0L, 2000L, 10000L, 10001L, 1'000'000L, 10'000'000L, kLongFirstLine})
    bench->Arg(length);
}

BENCHMARK(BM_OwnHandlers)->Apply(Lengths)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyToRefreshedBar)->Apply(Lengths)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
