#include "startup/frm_inicio.h"

#include "mainwin/frm_estand.h"
#include "platform/application.h"

namespace startup {

using platform::Back;
using platform::rgb;
using platform::Twips;

namespace {

constexpr Twips kWidth = 7815;
constexpr Twips kHeight = 4455;

constexpr platform::Color kWhite = rgb(255, 255, 255);
constexpr platform::Color kBlack = rgb(0, 0, 0);
constexpr platform::Color kEscPressed = rgb(224, 224, 224);
constexpr platform::Color kGreyBar = rgb(128, 128, 128);
constexpr platform::Color kBlueBar = rgb(0, 107, 215);
constexpr platform::Color kCrossing = rgb(0, 0, 192);

// The fade: the title starts just above the last grey level and darkens by
// one step a tick until it is black.
constexpr std::int16_t kToneStart = 250;
constexpr std::int16_t kToneStep = 10;

// The bars: the grey one grows down by kGreyGrowth a tick, the blue one
// leftwards by kBlueGrowth, until the grey one is kGreyFull tall. The crossing
// square shows once the blue bar's left end has reached the grey bar's column.
constexpr Twips kGreyGrowth = 120;
constexpr Twips kBlueGrowth = 200;
constexpr Twips kGreyFull = 4815;
constexpr Twips kCrossFrom = 480;
constexpr Twips kCrossTo = 960;

constexpr int kStepMilliseconds = 30;
constexpr int kHandOverMilliseconds = 500;

}  // namespace

frmInicio::frmInicio() {
  designWindow();
  designControls();
  connectEvents();
}

void frmInicio::designWindow() {
  setBorderStyle(platform::Border::None);
  setBackColor(kWhite);
  setClientSize(kWidth, kHeight);  // borderless: the outer size is the inner one
  setShowInTaskbar(false);
  setStartUpPosition(platform::StartPosition::CenterScreen);
  // The icon is the application's, as every window's unless it sets its own.
}

void frmInicio::designControls() {
  Timer3.setEnabled(false);
  Timer3.setInterval(kHandOverMilliseconds);
  Timer2.setEnabled(true);
  Timer2.setInterval(kStepMilliseconds);
  Timer1.setEnabled(true);
  Timer1.setInterval(kStepMilliseconds);

  lblEsc.setCaption(u"x");
  lblEsc.setBackColor(kEscPressed);
  lblEsc.setForeColor(kBlack);
  lblEsc.Move(7440, 120, 255, 255);
  lblEsc.setAlignment(platform::Align::Center);
  lblEsc.setBackStyle(Back::Transparent);
  lblEsc.setFont({u"Arial", 9.75f, false});
  lblEsc.setActsAsButton(true);

  Shape3.setBackColor(kCrossing);
  Shape3.setBorderColor(kCrossing);
  Shape3.Move(960, 3240, 15, 495);
  Shape3.setBackStyle(Back::Opaque);
  Shape3.setVisible(false);

  Shape4.setBorderColor(kBlack);
  Shape4.Move(0, 0, kWidth, kHeight);
  Shape4.setBackStyle(Back::Transparent);

  lblWord.setCaption(u"ZURUVAR");
  lblWord.setForeColor(kWhite);
  lblWord.setBackStyle(Back::Transparent);
  lblWord.setFont({u"Calibri", 24.0f, false});
  lblWord.Move(1080, 2280, 6525, 585);
  lblWord.setAutoSize(true);

  Shape2.setBackColor(kGreyBar);
  Shape2.setBorderColor(kGreyBar);
  Shape2.Move(480, 0, 495, 15);
  Shape2.setBackStyle(Back::Opaque);

  Shape1.Move(7800, 3240, 15, 495);  // its colours come with Load
  Shape1.setBackStyle(Back::Opaque);
}

void frmInicio::connectEvents() {
  onLoad = [this] { Form_Load(); };
  Timer1.onTimer = [this] { Timer1_Timer(); };
  Timer2.onTimer = [this] { Timer2_Timer(); };
  Timer3.onTimer = [this] { Timer3_Timer(); };
  lblEsc.onMouseDown = [this](const platform::MouseEvent&) { lblEsc_MouseDown(); };
  lblEsc.onMouseUp = [this](const platform::MouseEvent&) { lblEsc_MouseUp(); };
  lblEsc.onClick = [this] { lblEsc_Click(); };
}

void frmInicio::Form_Load() {
  Shape1.setBackColor(kBlueBar);
  Shape1.setBorderColor(kBlueBar);
  iTono = kToneStart;
}

void frmInicio::Timer1_Timer() {
  if (iTono > kToneStart || iTono < 1) {
    Timer1.setEnabled(false);
    return;
  }
  iTono -= kToneStep;
  const auto tone = static_cast<std::uint8_t>(iTono);
  lblWord.setForeColor(rgb(tone, tone, tone));
}

void frmInicio::Timer2_Timer() {
  if (Shape2.Height() >= kGreyFull) {
    Timer2.setEnabled(false);
    Timer3.setEnabled(true);
    return;
  }
  Shape2.setHeight(Shape2.Height() + kGreyGrowth);
  // The blue bar's right end stays on the window's right edge.
  Shape1.setLeft(Shape1.Left() - kBlueGrowth);
  Shape1.setWidth(Shape1.Width() + kBlueGrowth);

  const Twips blueLeft = Shape1.Left();
  if (blueLeft >= kCrossFrom && blueLeft <= kCrossTo) {
    Shape3.setVisible(true);
    Shape3.setLeft(Shape2.Left());
    Shape3.setWidth(Shape2.Width());
  }
}

void frmInicio::Timer3_Timer() {
  // The main window is up before the splash goes, so the program is never
  // without a window.
  platform::NewForm<mainwin::frmEstand>().Show();
  Unload();
}

void frmInicio::lblEsc_MouseDown() {
  lblEsc.setBackStyle(Back::Opaque);
}

void frmInicio::lblEsc_MouseUp() {
  lblEsc.setBackStyle(Back::Transparent);
}

void frmInicio::lblEsc_Click() {
  platform::End();
}

}  // namespace startup
