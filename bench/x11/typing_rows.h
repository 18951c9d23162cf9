// The measurements, each on a fresh window made for it: keys typed into a
// text until its row and its count repaint, and a paste until the count
// shows it, with the memory and the idle CPU that follow. Run them on a
// thread of their own while the toolkit's thread runs its event loop.
#pragma once

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "subject.h"
#include "x_probe.h"

namespace xbench {

// Makes and shows the window of one row; called on the toolkit's thread.
using MakeSubject = std::function<std::unique_ptr<Subject>()>;

// Where the keys go: the text's end, its start, or its middle.
enum class Cursor { kEnd, kStart, kMiddle };

struct KeyRow {
  std::u16string text;
  Cursor cursor = Cursor::kEnd;
  int pairs = 10;  // a letter, then BackSpace, this many times
};

struct KeyFigures {
  std::vector<double> rowMs;  // key to the first repaint of the cursor's row
  std::vector<double> barMs;  // key to the first repaint of the count; none for the floor
  std::string error;          // empty when every key was seen through
};

KeyFigures MeasureKeys(XProbe& probe, const MakeSubject& make, const KeyRow& row);

struct PasteRow {
  std::u16string text;                   // pasted into an empty box
  std::chrono::milliseconds idle{5000};  // the cursor still
  // Then idle with the cursor blinking every `flashMs` (a whole period).
  std::chrono::milliseconds blinkIdle{5000};
  int flashMs = 1000;
};

// A figure not measured (the row failed before it, or no idle time was
// asked for) stays NaN.
struct PasteFigures {
  static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  double settledMs = kNone;  // Ctrl+V to the repaint that shows the new count
  double peakMiB = kNone;    // peak resident memory during the paste
  double riseMiB = kNone;    // that peak less what was resident before it
  bool peakReset = false;
  double idleCpuShare = kNone;       // of one core, over the idle time after the paste
  double blinkCpuShare = kNone;      // the same with the cursor blinking
  double blinkRepaintsPerS = kNone;  // repaints of the window meanwhile
  std::string error;
};

PasteFigures MeasurePaste(XProbe& probe, const MakeSubject& make, const PasteRow& row);

// The whole text selected with Ctrl+A, copied with Ctrl+C, and read from
// the clipboard by another process (xclip).
struct CopyFigures {
  static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  double copiedMs = kNone;  // Ctrl+A to the last byte read by the other process
  std::size_t bytesRead = 0;
  double peakMiB = kNone;
  double riseMiB = kNone;
  bool peakReset = false;
  std::string error;
};

// The text is dropped once the box holds it, so that the peak is the
// window's own.
CopyFigures MeasureCopy(XProbe& probe, const MakeSubject& make, std::u16string text);

// The number of CR LF pairs in a text.
std::size_t LineBreaksIn(std::u16string_view text);

}  // namespace xbench
