// The text box through its real widget (offscreen), beside a bare
// QPlainTextEdit that wraps anywhere as the floor Qt's own editor gives:
// setting and pasting texts in lines and in one line, a key and its BackSpace
// at the end, start and middle of one line of 1 M and 10 M code units and of
// a text in lines, each with the repaint it causes, and copying a big text
// out. Pastes and copies report the process's peak resident memory while
// they ran (VmHWM, reset before each). Also what the main window's Change
// handler asks on every key: the length and the first line.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/core/peer_access.h"
#include "platform/form.h"
#include "platform/qt/peer.h"
#include "platform/qt/text_view.h"
#include "platform/text_box.h"

namespace {

constexpr int kWidth = 793;  // the main window's box, in pixels
constexpr int kHeight = 385;

// One line of words of a script (the first: Latin), or of one letter, or
// lines of words.
enum Kind { kWordsLine, kUnbrokenLine, kLines, kArabicLine, kDevanagariLine, kCjkLine, kEmojiLine };
enum Where { kEnd, kStart, kMiddle };

QString Sample(Kind kind, std::size_t units) {
  const QString piece = kind == kWordsLine      ? QStringLiteral("Hola mundo, qué tal año ")
                        : kind == kUnbrokenLine ? QStringLiteral("q")
                        : kind == kArabicLine ? QStringLiteral("النص العربي المكتوب هنا يتصل ")
                        : kind == kDevanagariLine ? QStringLiteral("हिन्दी भाषा में लिखा गया पाठ ")
                        : kind == kCjkLine ? QStringLiteral("中文日本語の文章と한국어")
                        : kind == kEmojiLine
                            ? QStringLiteral("\U0001F600\U0001F44D\U0001F3FD \U0001F1EA\U0001F1F8 ")
                            : QStringLiteral(
                                  "Hola mundo, ¿qué tal? Esto es una línea "
                                  "de prueba 2012.\r\n");
  QString text;
  text.reserve(static_cast<qsizetype>(units + piece.size()));
  while (static_cast<std::size_t>(text.size()) < units) text += piece;
  text.truncate(static_cast<qsizetype>(units));
  return text;
}

void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakMiB() {
  std::ifstream status("/proc/self/status");
  std::string field;
  while (status >> field) {
    if (field == "VmHWM:") {
      double kib = 0;
      status >> kib;
      return kib / 1024;
    }
  }
  return 0;
}

void Send(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(widget, &release);
}

// One box to measure: ours inside a form, or the bare Qt editor.
class Box {
 public:
  virtual ~Box() = default;
  virtual QWidget* widget() = 0;
  virtual QWidget* viewport() = 0;
  virtual void set(const QString& text) = 0;
  virtual void place(std::size_t position) = 0;
  // Until nothing is left to lay out.
  virtual void settle() { QCoreApplication::processEvents(); }
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = {}) {
    Send(widget(), key, modifiers, text);
  }
  void repaint() { viewport()->repaint(); }
};

class BoxForm : public platform::Form {
 public:
  BoxForm() {
    setClientSize(12255, 6480);
    txt.Move(360, 0, 11895, 5775);
    txt.setFont({u"Calibri", 14.25f, false});
  }
  platform::TextBox txt{*this};
};

class OurBox : public Box {
 public:
  OurBox() : form_(platform::NewForm<BoxForm>()) {
    form_.Show();
    view_ = qobject_cast<platform::backend::TextView*>(
        platform::backend::PeerAccess::Of(form_.txt).widget());
    QCoreApplication::processEvents();
  }
  ~OurBox() override {
    form_.Unload();
    QCoreApplication::processEvents();
  }
  QWidget* widget() override { return view_; }
  QWidget* viewport() override { return view_->viewport(); }
  void set(const QString& text) override {
    form_.txt.setText(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
  }
  void place(std::size_t position) override { view_->setCursorPosition(position); }
  void settle() override {
    while (!view_->layout().complete()) QCoreApplication::processEvents();
  }
  platform::TextBox& box() { return form_.txt; }

 private:
  BoxForm& form_;
  platform::backend::TextView* view_ = nullptr;
};

class PlainBox : public Box {
 public:
  PlainBox() {
    edit_.resize(kWidth, kHeight);
    QFont font(QStringLiteral("Calibri"));
    font.setPointSizeF(14.25);
    edit_.setFont(font);
    edit_.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_.setWordWrapMode(QTextOption::WrapAnywhere);
    edit_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_.show();
    QCoreApplication::processEvents();
  }
  QWidget* widget() override { return &edit_; }
  QWidget* viewport() override { return edit_.viewport(); }
  void set(const QString& text) override { edit_.setPlainText(text); }
  void place(std::size_t position) override {
    QTextCursor cursor = edit_.textCursor();
    cursor.setPosition(static_cast<int>(position));
    edit_.setTextCursor(cursor);
  }

 private:
  QPlainTextEdit edit_;
};

std::unique_ptr<Box> MakeBox(bool ours) {
  if (ours) return std::make_unique<OurBox>();
  return std::make_unique<PlainBox>();
}

// A key typed at `where` and taken back, each with its repaint.
void BM_Key(benchmark::State& state, bool ours, Kind kind) {
  const auto units = static_cast<std::size_t>(state.range(0));
  const auto where = static_cast<Where>(state.range(1));
  auto box = MakeBox(ours);
  box->set(Sample(kind, units));
  box->settle();
  box->place(where == kEnd ? units : where == kStart ? 0 : units / 2);
  box->repaint();
  for (auto _ : state) {
    box->key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    box->repaint();
    box->key(Qt::Key_Backspace);
    box->repaint();
  }
  state.SetLabel("key and BackSpace");
}

void KeyArgs(benchmark::internal::Benchmark* bench) {
  for (const int units : {1'000'000, 10'000'000})
    for (const int where : {kEnd, kStart, kMiddle}) bench->Args({units, where});
  bench->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Key, ours_words_line, true, kWordsLine)->Apply(KeyArgs);
BENCHMARK_CAPTURE(BM_Key, ours_unbroken_line, true, kUnbrokenLine)->Apply(KeyArgs);
BENCHMARK_CAPTURE(BM_Key, ours_lines, true, kLines)
    ->Apply(KeyArgs)
    ->Args({100'000'000, kEnd})
    ->Args({100'000'000, kStart})
    ->Args({100'000'000, kMiddle});
BENCHMARK_CAPTURE(BM_Key, plain_words_line, false, kWordsLine)->Apply(KeyArgs)->Iterations(2);
BENCHMARK_CAPTURE(BM_Key, plain_lines, false, kLines)->Apply(KeyArgs)->Iterations(2);

// The text set by code, shown and laid out to its end.
void BM_Set(benchmark::State& state, bool ours, Kind kind) {
  const QString text = Sample(kind, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto box = MakeBox(ours);
    state.ResumeTiming();
    box->set(text);
    box->repaint();
    box->settle();
    state.PauseTiming();
    box.reset();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_Set, ours_lines, true, kLines)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Arg(100'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Set, ours_words_line, true, kWordsLine)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Set, ours_arabic_line, true, kArabicLine)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Set, ours_devanagari_line, true, kDevanagariLine)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Set, ours_cjk_line, true, kCjkLine)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Set, ours_emoji_line, true, kEmojiLine)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Set, plain_lines, false, kLines)
    ->Arg(10'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Ctrl+V of a text on the clipboard into an empty box, until it settles.
void BM_Paste(benchmark::State& state, bool ours, Kind kind) {
  const auto units = static_cast<std::size_t>(state.range(0));
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto box = MakeBox(ours);
    // The clipboard holds the only copy of the text, as after a copy elsewhere.
    QGuiApplication::clipboard()->setText(Sample(kind, units));
    ResetPeak();
    state.ResumeTiming();
    box->key(Qt::Key_V, Qt::ControlModifier);
    box->repaint();
    box->settle();
    state.PauseTiming();
    peak = std::max(peak, PeakMiB());
    QGuiApplication::clipboard()->clear();
    box.reset();
    state.ResumeTiming();
  }
  state.counters["peak_MiB"] = peak;
}
BENCHMARK_CAPTURE(BM_Paste, ours_lines, true, kLines)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Arg(100'000'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paste, ours_words_line, true, kWordsLine)
    ->Arg(10'000'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paste, ours_arabic_line, true, kArabicLine)
    ->Arg(10'000'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paste, ours_devanagari_line, true, kDevanagariLine)
    ->Arg(10'000'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paste, ours_cjk_line, true, kCjkLine)
    ->Arg(10'000'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paste, ours_emoji_line, true, kEmojiLine)
    ->Arg(10'000'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paste, plain_lines, false, kLines)
    ->Arg(100'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Ctrl+A and Ctrl+C of a big text in lines.
void BM_Copy(benchmark::State& state, bool ours) {
  const auto units = static_cast<std::size_t>(state.range(0));
  auto box = MakeBox(ours);
  box->set(Sample(kLines, units));
  box->settle();
  double peak = 0;
  double before = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QGuiApplication::clipboard()->clear();
    ResetPeak();
    before = PeakMiB();
    state.ResumeTiming();
    box->key(Qt::Key_A, Qt::ControlModifier);
    box->key(Qt::Key_C, Qt::ControlModifier);
    state.PauseTiming();
    peak = std::max(peak, PeakMiB() - before);
    state.ResumeTiming();
  }
  state.counters["peak_rise_MiB"] = peak;
}
BENCHMARK_CAPTURE(BM_Copy, ours, true)
    ->Arg(100'000'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Copy, plain, false)
    ->Arg(10'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The share of a core the process takes while the box, focused and blinking,
// waits after a paste has settled.
void BM_IdleAfterPaste(benchmark::State& state, bool ours) {
  auto box = MakeBox(ours);
  QGuiApplication::clipboard()->setText(
      Sample(kWordsLine, static_cast<std::size_t>(state.range(0))));
  box->widget()->activateWindow();
  box->widget()->setFocus();
  box->key(Qt::Key_V, Qt::ControlModifier);
  box->settle();
  QGuiApplication::clipboard()->clear();
  double share = 0;
  for (auto _ : state) {
    const std::clock_t cpuBefore = std::clock();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    share = double(std::clock() - cpuBefore) / CLOCKS_PER_SEC / (wall.elapsed() / 1000.0);
  }
  state.counters["core_percent"] = share * 100;
}
BENCHMARK_CAPTURE(BM_IdleAfterPaste, ours, true)
    ->Arg(10'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleAfterPaste, plain, false)
    ->Arg(10'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_LengthAndFirstLine(benchmark::State& state) {
  OurBox box;
  box.set(Sample(kLines, static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {
    benchmark::DoNotOptimize(box.box().TextLength());
    benchmark::DoNotOptimize(box.box().FirstLine(4096));
  }
}
BENCHMARK(BM_LengthAndFirstLine)->Arg(1000)->Arg(10'000'000);

void BM_WholeText(benchmark::State& state) {
  OurBox box;
  box.set(Sample(kLines, static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(box.box().Text());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WholeText)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
