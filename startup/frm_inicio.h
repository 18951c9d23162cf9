// The splash window: a borderless white panel in the middle of the screen on
// which "ZURUVAR" fades in from white to black while a grey bar grows down
// from the top edge and a blue bar grows leftwards from the right edge; where
// they cross, a dark blue square shows. Timer1 runs the fade, Timer2 the bars;
// when the bars are done Timer2 hands over to Timer3, whose first tick shows
// the first main window and unloads the splash. A completed click on the "x"
// ends the program at once.
//
// It does not count, read or write anything, and nothing but the program's
// start ever opens it.
#pragma once

#include <cstdint>

#include "platform/form.h"
#include "platform/label.h"
#include "platform/shape.h"
#include "platform/timer.h"

namespace startup {

class frmInicio : public platform::Form {
 public:
  frmInicio();

  // Declared bottom-most first: a control created later is drawn on top, so
  // from the top down the window shows lblEsc, Shape3, Shape4, lblWord,
  // Shape2 and Shape1.
  platform::Shape Shape1{*this};  // the blue bar, growing leftwards
  platform::Shape Shape2{*this};  // the grey bar, growing downwards
  platform::Label lblWord{*this};
  platform::Shape Shape4{*this};  // the window's outline
  platform::Shape Shape3{*this};  // the square where the bars cross
  platform::Label lblEsc{*this};
  platform::Timer Timer1{*this};
  platform::Timer Timer2{*this};
  platform::Timer Timer3{*this};

 private:
  void designWindow();
  void designControls();
  void connectEvents();

  void Form_Load();
  void Timer1_Timer();  // fade step
  void Timer2_Timer();  // bar step
  void Timer3_Timer();  // hand-over
  void lblEsc_MouseDown();
  void lblEsc_MouseUp();
  void lblEsc_Click();

  std::int16_t iTono = 0;  // the title's grey level
};

}  // namespace startup
