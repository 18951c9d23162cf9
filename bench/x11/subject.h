// A window measured on the display: the program's main window, or the floor
// it is compared with. Every member is called on the toolkit's thread, the
// destructor too, which closes the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "x_probe.h"

namespace xbench {

class Subject {
 public:
  Subject() = default;
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;
  virtual ~Subject() = default;

  virtual std::uintptr_t Window() const = 0;  // the native window it paints into
  virtual Rect Box() const = 0;               // the text box, in the window's pixels
  // Where the count shows (the first value of the count bar); none for the
  // floor, which counts nothing.
  virtual std::optional<Rect> Bar() const = 0;

  virtual void SetText(std::u16string_view text) = 0;
  virtual bool HasFocus() const = 0;

  // What the box should hold next: `units` code units, of which `lineBreaks`
  // are CR LF pairs. Whether the box holds that now, and whether the window
  // shows its count (the floor: whether the box holds it).
  virtual void Expect(std::size_t units, std::size_t lineBreaks) = 0;
  virtual bool HoldsExpected() const = 0;
  virtual bool ShowsExpected() const = 0;
};

}  // namespace xbench
