// A small window class written against the platform layer as the program's
// windows are: the controls are members, each declared after its container,
// their design is set in the constructor, and each event goes to a method.
// Where controls overlap, the one declared later is drawn on top.
//
// A bar across the top holds three counters (a control array); clicking one
// counts up. The text box below follows the window's size, and the heading
// shows how long its text is. Two squares overlap at the bottom right.
#pragma once

#include <array>

#include "platform/control_array.h"
#include "platform/form.h"
#include "platform/frame.h"
#include "platform/label.h"
#include "platform/line.h"
#include "platform/shape.h"
#include "platform/text_box.h"
#include "platform/timer.h"

namespace demo_form {

inline constexpr platform::Color kBarColor = platform::rgb(30, 30, 30);
inline constexpr platform::Color kHeadingBack = platform::rgb(250, 250, 150);
inline constexpr platform::Color kRuleColor = platform::rgb(200, 0, 0);
inline constexpr platform::Color kBackSquare = platform::rgb(0, 107, 215);
inline constexpr platform::Color kFrontSquare = platform::rgb(0, 160, 0);

class DemoForm : public platform::Form {
 public:
  DemoForm();

  platform::Frame bar{*this};
  platform::ControlArray<platform::Label> counters{bar, 3};
  platform::Label heading{*this};
  platform::Line rule{*this};  // over the heading
  platform::TextBox text{*this};
  platform::Shape backSquare{*this};
  platform::Shape frontSquare{*this};  // over the back square
  platform::Timer blink{*this};

  std::array<int, 3> clicks{};
  int blinks = 0;

 private:
  void designControls();
  void connectEvents();

  void Form_Load();
  void Form_Resize();
  void counters_Click(int index);
  void text_Change();
  void blink_Timer();
};

}  // namespace demo_form
