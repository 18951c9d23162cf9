// Values shared by every control of the window platform. Nothing here names a
// toolkit: text is UTF-16, lengths and positions are twips (1440 to the inch)
// held as float and never rounded by the layer, colours are 24-bit RGB.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "color/color.h"

namespace platform {

using Twips = float;

// 24-bit colour, red in the low byte: the program's one colour type.
using color::blueOf;
using color::Color;
using color::greenOf;
using color::redOf;
using color::rgb;

// The enumerations carry the numbers the window tables use.
enum class Align { Left = 0, Right = 1, Center = 2 };                    // Alignment
enum class Border { None = 0, Single = 1, Sizable = 2 };                 // BorderStyle
enum class Back { Transparent = 0, Opaque = 1 };                         // BackStyle
enum class State { Normal = 0, Minimized = 1, Maximized = 2 };           // WindowState
enum class StartPosition { Manual = 0, CenterScreen = 2 };               // StartUpPosition
enum class Scroll { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };  // ScrollBars

struct FontSpec {
  std::u16string name = u"Calibri";
  float points = 8.25f;
  bool bold = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

enum class MouseButton { Left = 1, Right = 2, Middle = 4 };

// The modifier keys held, as bits: ShiftMask::Shift | ShiftMask::Ctrl.
enum class ShiftMask : int { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };
constexpr ShiftMask operator|(ShiftMask a, ShiftMask b) {
  return static_cast<ShiftMask>(static_cast<int>(a) | static_cast<int>(b));
}
// Whether `held` has `key` among its keys.
constexpr bool Holds(ShiftMask held, ShiftMask key) {
  return (static_cast<int>(held) & static_cast<int>(key)) != 0;
}

struct MouseEvent {
  MouseButton button = MouseButton::Left;
  ShiftMask shift = ShiftMask::None;
  Twips x = 0;  // relative to the control
  Twips y = 0;
};

// Opaque handle of a form's native window (HWND on Windows).
using WindowHandle = std::uintptr_t;

// Raised when the platform refuses a value, such as a negative size. The
// refused set changes nothing.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
