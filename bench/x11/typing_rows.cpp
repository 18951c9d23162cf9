#include "typing_rows.h"

#include <malloc.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QStyleHints>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "awaited_repaint.h"
#include "gui_thread.h"
#include "process_usage.h"

namespace xbench {

namespace {

using namespace std::chrono_literals;

constexpr auto kQuiet = 60ms;  // no repaint for this long: the window has settled
constexpr auto kSettleLimit = 300s;
constexpr auto kKeyLimit = 120s;

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

void SetClipboard(std::u16string_view text) {
  OnGui([text] {
    QGuiApplication::clipboard()->setText(
        QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())));
  });
}

// A row's window, watched while it lives; made and closed on the toolkit's
// thread, with the memory it freed handed back to the system.
class OpenWindow {
 public:
  OpenWindow(XProbe& probe, const MakeSubject& make) : probe_(probe) {
    subject_ = OnGui([&] { return make(); });
    try {
      probe_.Watch(OnGui([this] { return subject_->Window(); }));
      WaitForFocus();
    } catch (...) {
      Close();
      throw;
    }
  }
  OpenWindow(const OpenWindow&) = delete;
  OpenWindow& operator=(const OpenWindow&) = delete;
  ~OpenWindow() { Close(); }

  Subject* operator->() { return subject_.get(); }

  void Expect(std::size_t units, std::size_t lineBreaks) {
    OnGui([&] { subject_->Expect(units, lineBreaks); });
  }

  // Waits until the window shows what it should, its event loop has come
  // round again, and no repaint came for a while.
  void Settle() {
    const auto giveUp = Clock::now() + kSettleLimit;
    while (!OnGui([this] { return subject_->ShowsExpected(); })) {
      if (Clock::now() > giveUp) throw std::runtime_error("the window never showed the text");
      std::this_thread::sleep_for(5ms);
    }
    OnGui([] {});
    if (!probe_.WaitQuiet(kQuiet, kSettleLimit))
      throw std::runtime_error("the window never stopped repainting");
  }

 private:
  void Close() {
    probe_.Unwatch();
    OnGui([this] {
      subject_.reset();
      QGuiApplication::clipboard()->clear();
      malloc_trim(0);
    });
  }

  void WaitForFocus() {
    const auto start = Clock::now();
    bool asked = false;
    while (!OnGui([this] { return subject_->HasFocus(); })) {
      if (!asked && Clock::now() - start > 1s) {
        probe_.Activate();
        asked = true;
      }
      if (Clock::now() - start > 10s) throw std::runtime_error("the box never had the keyboard");
      std::this_thread::sleep_for(10ms);
    }
  }

  XProbe& probe_;
  std::unique_ptr<Subject> subject_;
};

// The share of one core the window's process spends over `duration`, and
// the repaints of the window meanwhile, per second.
struct Idle {
  double cpuShare = 0;
  double repaintsPerS = 0;
};

Idle MeasureIdle(XProbe& probe, std::chrono::milliseconds duration) {
  const double cpuBefore = CpuSecondsOfOtherThreads();
  const Clock::time_point start = Clock::now();
  int repaints = 0;
  while (probe.NextRepaint(start + duration)) ++repaints;
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // The two CPU clocks tick apart by a few microseconds: never below zero.
  return {std::max(0.0, CpuSecondsOfOtherThreads() - cpuBefore) / seconds, repaints / seconds};
}

void SetCursorFlashTime(int ms) {
  OnGui([ms] { QGuiApplication::styleHints()->setCursorFlashTime(ms); });
}

// Puts the text in the box with the cursor where the row wants it.
void PlaceText(XProbe& probe, OpenWindow& window, const KeyRow& row) {
  const std::u16string_view text = row.text;
  const std::size_t half = row.cursor == Cursor::kMiddle ? text.size() / 2 : 0;
  // For the middle, the second half is set and the first pasted before it.
  OnGui([&] { window->SetText(text.substr(half)); });
  window.Expect(text.size() - half, LineBreaksIn(text.substr(half)));
  window.Settle();
  probe.Send(row.cursor == Cursor::kEnd ? Key::kTextEnd : Key::kTextStart);
  window.Settle();
  if (half == 0) return;
  SetClipboard(text.substr(0, half));
  window.Expect(text.size(), LineBreaksIn(text));
  probe.Send(Key::kPaste);
  window.Settle();
}

// The rows of pixels of the box that one letter changes: where the cursor
// is. Found from the screen, so it holds for any box.
Rect CursorRow(XProbe& probe, OpenWindow& window, const KeyRow& row, const Rect& box) {
  const std::size_t units = row.text.size();
  const std::size_t breaks = LineBreaksIn(row.text);
  const std::vector<std::uint32_t> before = probe.Grab(box);
  window.Expect(units + 1, breaks);
  probe.Send(Key::kLetter);
  window.Settle();
  const std::vector<std::uint32_t> after = probe.Grab(box);
  window.Expect(units, breaks);
  probe.Send(Key::kBackSpace);
  window.Settle();

  const auto width = static_cast<std::size_t>(box.width);
  if (before.size() != width * static_cast<std::size_t>(box.height) ||
      after.size() != before.size())
    throw std::runtime_error("the box is not wholly inside its window");
  int first = box.height, last = -1;
  for (int y = 0; y < box.height; ++y) {
    const auto offset = static_cast<std::ptrdiff_t>(width * static_cast<std::size_t>(y));
    if (!std::equal(before.begin() + offset,
                    before.begin() + offset + static_cast<std::ptrdiff_t>(width),
                    after.begin() + offset)) {
      first = std::min(first, y);
      last = y;
    }
  }
  if (last < 0) throw std::runtime_error("a typed letter changed nothing in the box");
  return {box.x, box.y + first, box.width, last - first + 1};
}

}  // namespace

std::size_t LineBreaksIn(std::u16string_view text) {
  std::size_t breaks = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == u'\r' && text[i + 1] == u'\n') ++breaks;
  return breaks;
}

KeyFigures MeasureKeys(XProbe& probe, const MakeSubject& make, const KeyRow& row) {
  KeyFigures figures;
  try {
    OpenWindow window(probe, make);
    PlaceText(probe, window, row);
    const Rect box = OnGui([&] { return window->Box(); });
    const std::optional<Rect> bar = OnGui([&] { return window->Bar(); });
    const Rect cursorRow = CursorRow(probe, window, row, box);
    const std::size_t units = row.text.size();
    const std::size_t breaks = LineBreaksIn(row.text);

    for (int i = 0; i < 2 * row.pairs; ++i) {
      const bool letter = i % 2 == 0;
      window.Expect(letter ? units + 1 : units, breaks);
      AwaitedRepaint rowRepaint(probe, cursorRow);
      std::optional<AwaitedRepaint> barRepaint;
      std::vector<AwaitedRepaint*> awaited{&rowRepaint};
      if (bar) awaited.push_back(&barRepaint.emplace(probe, *bar));
      const Clock::time_point sent = probe.Send(letter ? Key::kLetter : Key::kBackSpace);
      AwaitRepaints(probe, awaited, sent + kKeyLimit);
      window.Settle();
      figures.rowMs.push_back(Milliseconds(*rowRepaint.Seen() - sent));
      if (barRepaint) figures.barMs.push_back(Milliseconds(*barRepaint->Seen() - sent));
    }
  } catch (const std::exception& error) {
    figures.error = error.what();
  }
  return figures;
}

PasteFigures MeasurePaste(XProbe& probe, const MakeSubject& make, const PasteRow& row) {
  PasteFigures figures;
  try {
    OpenWindow window(probe, make);
    window.Expect(0, 0);
    window.Settle();
    const Rect target = OnGui([&] { return window->Bar().value_or(window->Box()); });
    SetClipboard(row.text);
    window.Expect(row.text.size(), LineBreaksIn(row.text));
    probe.WaitQuiet(kQuiet, kSettleLimit);

    figures.peakReset = ResetPeakResident();
    const double before = ResidentMiB();
    AwaitedRepaint shown(probe, target);
    const Clock::time_point sent = probe.Send(Key::kPaste);
    AwaitRepaints(probe, {&shown}, sent + kSettleLimit);
    if (!OnGui([&] { return window->ShowsExpected(); }))
      throw std::runtime_error("the paste showed something else");
    figures.settledMs = Milliseconds(*shown.Seen() - sent);
    figures.peakMiB = PeakResidentMiB();
    figures.riseMiB = figures.peakMiB - before;

    if (row.idle.count() > 0) figures.idleCpuShare = MeasureIdle(probe, row.idle).cpuShare;
    if (row.blinkIdle.count() == 0) return figures;
    // A box reads the flash time when its blink restarts, as a cursor move
    // restarts it; Ctrl+End moves nothing here, the cursor is at the end.
    SetCursorFlashTime(row.flashMs);
    probe.Send(Key::kTextEnd);
    const Idle blinking = MeasureIdle(probe, row.blinkIdle);
    SetCursorFlashTime(0);
    figures.blinkCpuShare = blinking.cpuShare;
    figures.blinkRepaintsPerS = blinking.repaintsPerS;
  } catch (const std::exception& error) {
    SetCursorFlashTime(0);
    figures.error = error.what();
  }
  return figures;
}

namespace {

// Reads the clipboard from another process and returns the bytes it gave.
std::size_t ReadClipboardElsewhere() {
  FILE* pipe = popen("xclip -o -selection clipboard -target UTF8_STRING", "r");
  if (!pipe) throw std::runtime_error("cannot start xclip");
  std::vector<char> chunk(1 << 20);
  std::size_t bytes = 0;
  for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) bytes += got;
  if (pclose(pipe) != 0) throw std::runtime_error("xclip failed (is it installed?)");
  return bytes;
}

}  // namespace

CopyFigures MeasureCopy(XProbe& probe, const MakeSubject& make, std::u16string text) {
  CopyFigures figures;
  try {
    OpenWindow window(probe, make);
    OnGui([&] { window->SetText(text); });
    window.Expect(text.size(), LineBreaksIn(text));
    window.Settle();
    // The text is ASCII, one byte a code unit in UTF-8, and the toolkit
    // hands other X clients its CR LF pairs as LF alone.
    const std::size_t expectedBytes = text.size() - LineBreaksIn(text);
    std::u16string().swap(text);
    malloc_trim(0);

    figures.peakReset = ResetPeakResident();
    const double before = ResidentMiB();
    const Clock::time_point sent = probe.Send(Key::kSelectAll);
    probe.Send(Key::kCopy);
    // The box owns the clipboard once it has taken the copy.
    const auto giveUp = Clock::now() + kSettleLimit;
    while (!OnGui([] { return QGuiApplication::clipboard()->ownsClipboard(); })) {
      if (Clock::now() > giveUp) throw std::runtime_error("the copy never reached the clipboard");
      std::this_thread::sleep_for(5ms);
    }
    figures.bytesRead = ReadClipboardElsewhere();
    figures.copiedMs = Milliseconds(Clock::now() - sent);
    figures.peakMiB = PeakResidentMiB();
    figures.riseMiB = figures.peakMiB - before;
    if (figures.bytesRead != expectedBytes)
      throw std::runtime_error("the other process read " + std::to_string(figures.bytesRead) +
                               " bytes");
  } catch (const std::exception& error) {
    figures.error = error.what();
  }
  return figures;
}

}  // namespace xbench
