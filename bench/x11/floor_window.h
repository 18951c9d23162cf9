// The floor: the toolkit's own plain text box alone in a plain top-level
// window, laid out and dressed like the program's box (same window size, box
// rectangle, font, no frame, wrapping anywhere), with nothing connected to
// it. What it costs is what the toolkit costs anyway.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>
#include <memory>

#include "subject.h"

namespace xbench {

struct FloorDesign {
  int clientWidth = 0;  // pixels
  int clientHeight = 0;
  Rect box;
  QString fontFamily;
  double fontPoints = 0;
};

class FloorWindow : public Subject {
 public:
  explicit FloorWindow(const FloorDesign& design);

  std::uintptr_t Window() const override;
  Rect Box() const override { return box_; }
  std::optional<Rect> Bar() const override { return std::nullopt; }
  void SetText(std::u16string_view text) override;
  bool HasFocus() const override;
  void Expect(std::size_t units, std::size_t lineBreaks) override;
  bool HoldsExpected() const override;
  bool ShowsExpected() const override { return HoldsExpected(); }

 private:
  std::unique_ptr<QWidget> window_;
  QPlainTextEdit* boxWidget_;
  Rect box_;
  int expectedCharacters_ = 1;
};

}  // namespace xbench
