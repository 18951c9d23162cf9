// The floor below every toolkit: a bare Xlib window of the same size that
// keeps the last line of its text and, for each key, clears the box's first
// row and draws that line again in the server's own font, with nothing else
// on the way. What it costs is what the X server and a client cost anyway.
// Its keys are "k" and BackSpace at the text's end; Control's keys do
// nothing, so it runs only the rows whose keys go to the end.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "subject.h"

namespace xbench {

class XlibWindow : public Subject {
 public:
  XlibWindow(int clientWidth, int clientHeight, const Rect& box);
  ~XlibWindow() override;

  std::uintptr_t Window() const override { return window_; }
  Rect Box() const override { return box_; }
  std::optional<Rect> Bar() const override { return std::nullopt; }
  void SetText(std::u16string_view text) override;
  bool HasFocus() const override { return focused_; }
  void Expect(std::size_t units, std::size_t) override { expected_ = units; }
  bool HoldsExpected() const override { return units_ == expected_; }
  bool ShowsExpected() const override { return HoldsExpected(); }

 private:
  struct Connection;
  void Run();
  void Draw();

  std::unique_ptr<Connection> x_;
  std::uintptr_t window_ = 0;
  Rect box_;
  int wake_[2] = {-1, -1};  // a pipe: SetText and the destructor wake the thread
  std::mutex textLock_;
  std::string lastLine_;  // what the row shows, one byte a unit
  bool redraw_ = false;
  std::atomic<std::size_t> units_{0};
  std::atomic<std::size_t> expected_{0};
  std::atomic<bool> focused_{false};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace xbench
