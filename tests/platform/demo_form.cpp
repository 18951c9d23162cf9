/*
 * Builds the demonstration window and gives its events their effects. The design is set first and
 * the handlers are connected last, so nothing set during construction reaches them. The text box
 * and the squares get no position there: the Resize that comes when the form is first shown places
 * them, and later ones lay them out again. Load fills the text box, whose change event then writes
 * the heading.
 */
#include "demo_form.h"

#include <algorithm>
#include <string>

namespace demo_form {

using platform::Twips;

namespace {

constexpr Twips kBarHeight = 600;
constexpr Twips kMargin = 120;
constexpr Twips kSquare = 900;

std::u16string Decimal(std::size_t number) {
  // Decimal digits are ASCII, so each char widens to exactly one UTF-16 unit.
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

DemoForm::DemoForm() {
  setCaption(u"Demostración");
  setBackColor(platform::rgb(240, 240, 240));
  setClientSize(7200, 5400);
  designControls();
  connectEvents();
}

void DemoForm::designControls() {
  bar.Move(0, 0, 7200, kBarHeight);
  bar.setBorderStyle(platform::Border::None);
  bar.setBackColor(kBarColor);
  for (int i = 0; i < counters.Count(); ++i) {
    platform::Label& counter = counters(i);
    counter.Move(kMargin + i * 1500, kMargin, 1380, 360);
    counter.setCaption(u"0");
    counter.setAlignment(platform::Align::Center);
    counter.setForeColor(platform::rgb(224, 224, 224));
    counter.setBorderStyle(platform::Border::Single);
    counter.setFont({u"Calibri", 12.0f, true});
  }

  heading.Move(kMargin, kBarHeight + kMargin, 3000, 375);
  heading.setBackStyle(platform::Back::Opaque);
  heading.setBackColor(kHeadingBack);
  heading.setFont({u"Calibri", 14.25f, false});
  rule.setBorderColor(kRuleColor);
  rule.setBorderWidth(2);
  rule.setX1(kMargin);
  rule.setX2(kMargin + 3000);
  rule.setY1(kBarHeight + kMargin + 180);
  rule.setY2(kBarHeight + kMargin + 180);

  text.setMultiLine(true);
  text.setScrollBars(platform::Scroll::Vertical);
  text.setFont({u"Calibri", 14.25f, false});

  backSquare.setBackStyle(platform::Back::Opaque);
  backSquare.setBackColor(kBackSquare);
  frontSquare.setBackStyle(platform::Back::Opaque);
  frontSquare.setBackColor(kFrontSquare);

  blink.setInterval(100);
  blink.setEnabled(true);
}

void DemoForm::connectEvents() {
  onLoad = [this] { Form_Load(); };
  onResize = [this] { Form_Resize(); };
  // The index is captured by value, so each handler keeps its own; a reference would outlive the
  // loop variable.
  for (int i = 0; i < counters.Count(); ++i) counters(i).onClick = [this, i] { counters_Click(i); };
  text.onChange = [this] { text_Change(); };
  blink.onTimer = [this] { blink_Timer(); };
}

void DemoForm::Form_Load() {
  text.setText(u"Escribe aquí.");
}

// The text box fills the window below the heading, the squares keep to the
// bottom right corner. A minimised window is left as it is.
void DemoForm::Form_Resize() {
  if (WindowState() == platform::State::Minimized) return;
  const Twips top = kBarHeight + 2 * kMargin + 375;
  const Twips width = ClientWidth();
  const Twips height = ClientHeight();
  bar.setWidth(width);
  // Negative sizes are refused with an exception, so a window too small for the margins and
  // squares gets a box of size zero. At 7200 by 5400 the box is 5160 by 4065.
  text.Move(kMargin, top, std::max<Twips>(0, width - 2 * kMargin - kSquare * 2),
            std::max<Twips>(0, height - top - kMargin));
  // Half a side further up and left than the front square, so the two overlap by 450 twips each
  // way.
  backSquare.Move(width - kMargin - kSquare * 1.5f, height - kMargin - kSquare * 1.5f, kSquare,
                  kSquare);
  frontSquare.Move(width - kMargin - kSquare, height - kMargin - kSquare, kSquare, kSquare);
}

void DemoForm::counters_Click(int index) {
  counters(index).setCaption(Decimal(++clicks.at(index)));
}

void DemoForm::text_Change() {
  heading.setCaption(Decimal(text.TextLength()) + u" caracteres");
}

void DemoForm::blink_Timer() {
  ++blinks;
  // The fifth tick stops the timer, so blinks stays at 5.
  blink.setEnabled(blinks < 5);
}

}  // namespace demo_form
