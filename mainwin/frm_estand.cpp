// The main window's design: every control's properties as the window opens,
// the wiring of every event to its handler, and the Load handler. The
// handlers themselves live in one file per area (count_bar.cpp,
// edit_tracking.cpp, resize_layout.cpp, toolbar.cpp).
#include "mainwin/frm_estand.h"

#include <array>

#include "mainwin/count_bar_layout.h"
#include "mainwin/window_title.h"

namespace mainwin {
namespace {

using platform::Align;
using platform::Back;
using platform::Border;
using platform::Color;
using platform::FontSpec;
using platform::rgb;
using platform::Twips;

constexpr char16_t kBarTip[] = u" Barra de herramientas ";

// Colours as designed; Load repaints the window and its bars near-black.
constexpr Color kDesignGrey = rgb(128, 128, 128);
// Each colour in this block has three equal channels, so the red-low byte order of Color makes no
// difference here: rgb(64, 64, 64) is 0x404040 either way.
constexpr Color kDesignDarkGrey = rgb(64, 64, 64);
constexpr Color kBarText = rgb(224, 224, 224);
constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kBlack = rgb(0, 0, 0);
constexpr Color kNearBlack = rgb(30, 30, 30);
constexpr Color kRulerBack = rgb(240, 240, 240);

// The three bands overlap slightly. The count bar ends at 365 and the text area starts at 360;
// that area ends at 360 + 5775 = 6135 and the toolbar starts at 6120. The later-declared frame
// covers the earlier one, so no gap shows between them.
constexpr Twips kClientWidth = 12255;
constexpr Twips kClientHeight = 6480;
constexpr Twips kBarHeight = 365;
constexpr Twips kInnerTop = 60;
constexpr Twips kInnerHeight = 255;  // every label of both bars but lblCont(0)
constexpr Twips kTextTop = 360;
constexpr Twips kTextHeight = 5775;
constexpr Twips kToolbarTop = 6120;

const FontSpec kValueFont{u"Calibri", 12.0f, true};
const FontSpec kCaptionFont{u"Calibri", 11.25f, false};
const FontSpec kTextFont{u"Calibri", 14.25f, false};
const FontSpec kToolbarFont{u"Calibri", 9.75f, false};

// Positions are relative to frmeSCont and last only until the first eSize(), which chains each
// label to the one before. captionWidth stays in force and feeds that chain: the first caption
// moves from 720 to 615 + 0 + 120 = 735, and the second value from 2160 to 735 + 1215 + 240 =
// 2190.
struct PairDesign {
  Twips valueLeft;
  const char16_t* value;
  Twips captionLeft;
  Twips captionWidth;
  const char16_t* caption;
};
constexpr std::array<PairDesign, 6> kPairs{{
    {0, u"0", 720, 1215, u"CARACTERES"},
    {2160, u"0", 2880, 735, u"LETRAS"},
    {3840, u"0", 4560, 975, u"NÚMEROS"},
    {5760, u"0", 6480, 975, u"ESPACIOS"},
    {7680, u"0", 8400, 1095, u"PALABRAS"},
    {9720, u"1", 10440, 1575, u"RENGLÓN"},
}};
// This is 30 more than the height of frmeSCont, which clips the excess.
constexpr Twips kFirstValueHeight = 285;  // lblCont(0) is taller than the rest

// One digit per blank-separated word: the label is too narrow for two, so it
// wraps after each blank and shows one digit per line of the text box.
constexpr char16_t kRulerDigits[] =
    u"1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 ";
constexpr Twips kRulerWidth = 255;
// Inside the ruler label's 255, so the line is drawn over the label's right edge.
constexpr Twips kRulerLineX = 240;
constexpr Twips kRulerLineBottom = 5760;
// The box fills the rest of the client width: 360 + 11895 = 12255.
constexpr Twips kTextLeft = 360;
constexpr Twips kTextWidth = 11895;

struct ButtonDesign {
  Twips left;
  const char16_t* caption;
  const char16_t* toolTip;
};
// The order must match the Button enum in toolbar.cpp, since the index alone selects the command.
// The last button ends at 4080 + 1935 = 6015, exactly the width given to frmeLCont.
constexpr std::array<ButtonDesign, 3> kButtons{{
    {0, u"+", u""},
    {2040, u"Limpiar", u" Borrar todo el texto. "},
    {4080, u"Acerca", u""},
}};
constexpr Twips kButtonWidth = 1935;
constexpr int kCountInterval = 10;  // milliseconds from an edit to its count

void designPlainFrame(platform::Frame& frame, Color color) {
  frame.setBorderStyle(Border::None);
  frame.setBackColor(color);
}

// The transparent back lets Load repaint the bar without touching its labels. AutoSize must stay
// off because eSize() places each label by its neighbour's Width(), which would otherwise follow
// the caption. The text colour holds until uContar() sets the one that goes with the count.
void designBarLabel(platform::Label& label, const FontSpec& font, Align alignment) {
  label.setFont(font);
  label.setAlignment(alignment);
  label.setForeColor(kBarText);
  label.setBackStyle(Back::Transparent);
  label.setBorderStyle(Border::None);
  label.setAutoSize(false);
  label.setVisible(true);
}

}  // namespace

// Events are connected last, so setting a size or a caption during the design runs none of this
// class's handlers on a half-designed window.
frmEstand::frmEstand() {
  designWindow();
  designCountBar();
  designTextArea();
  designToolbar();
  connectEvents();
}

void frmEstand::designWindow() {
  setCaption(kEmptyTextTitle);
  setBackColor(kDesignGrey);
  setBorderStyle(Border::Sizable);
  setStartUpPosition(platform::StartPosition::CenterScreen);
  setShowInTaskbar(true);
  setClientSize(kClientWidth, kClientHeight);
}

void frmEstand::designCountBar() {
  frmeTCont.Move(0, 0, kClientWidth, kBarHeight);
  designPlainFrame(frmeTCont, kDesignDarkGrey);
  frmeTCont.setToolTipText(kBarTip);

  tmrCont.setInterval(kCountInterval);
  tmrCont.setEnabled(true);  // the first tick after opening counts once more

  // The left of 120 is provisional: for these widths BarLeft gives 12255 / 2 - 12015 / 2 - 120 =
  // 0.
  frmeSCont.Move(120, kInnerTop, count_bar::kBarWidth, kInnerHeight);
  designPlainFrame(frmeSCont, kDesignGrey);

  for (int i = 0; i < lblCont.Count(); ++i) {
    // at() throws if the control array ever has more elements than the table, instead of reading
    // past its end.
    const PairDesign& pair = kPairs.at(i);
    platform::Label& value = lblCont(i);
    value.Move(pair.valueLeft, 0, count_bar::kValueWidth,
               i == 0 ? kFirstValueHeight : kInnerHeight);
    designBarLabel(value, kValueFont, Align::Right);
    value.setCaption(pair.value);

    platform::Label& caption = lblSign(i);
    caption.Move(pair.captionLeft, 0, pair.captionWidth, kInnerHeight);
    designBarLabel(caption, kCaptionFont, Align::Left);
    caption.setCaption(pair.caption);
  }
}

void frmEstand::designTextArea() {
  frmeTexto.Move(0, kTextTop, kClientWidth, kTextHeight);
  designPlainFrame(frmeTexto, kWhite);

  // BackColor keeps the platform's default label colour until Load.
  lblRegla.Move(0, 0, kRulerWidth, kTextHeight);
  lblRegla.setCaption(kRulerDigits);
  lblRegla.setForeColor(kDesignGrey);
  lblRegla.setBackStyle(Back::Opaque);
  lblRegla.setAlignment(Align::Right);
  lblRegla.setBorderStyle(Border::None);
  // The digits wrap one per line only while the label keeps its narrow width.
  lblRegla.setAutoSize(false);
  // The same font as txtCont, so that the ruler's digits keep the line spacing of the text beside
  // them.
  lblRegla.setFont(kTextFont);

  lnRegla.setBorderColor(kDesignGrey);
  lnRegla.setBorderWidth(1);
  lnRegla.setX1(kRulerLineX);
  lnRegla.setY1(0);
  lnRegla.setX2(kRulerLineX);
  lnRegla.setY2(kRulerLineBottom);

  txtCont.Move(kTextLeft, 0, kTextWidth, kTextHeight);
  txtCont.setBackColor(kWhite);
  txtCont.setForeColor(kBlack);
  txtCont.setBorderStyle(Border::None);
  txtCont.setMultiLine(true);
  txtCont.setScrollBars(platform::Scroll::Vertical);
  txtCont.setFont(kTextFont);
}

void frmEstand::designToolbar() {
  frmeBCont.Move(0, kToolbarTop, kClientWidth, kBarHeight);
  designPlainFrame(frmeBCont, kDesignGrey);
  frmeBCont.setToolTipText(kBarTip);

  lblContar.Move(360, kInnerTop, 1335, kInnerHeight);
  lblContar.setCaption(u"CONTANDO...");
  // txtCont_Change() shows it once the text is longer than kPlainLimit, and uContar() hides it
  // again after filling the bar.
  lblContar.setVisible(false);
  lblContar.setForeColor(kWhite);
  lblContar.setBackColor(kDesignDarkGrey);
  lblContar.setBackStyle(Back::Transparent);
  lblContar.setAlignment(Align::Left);
  lblContar.setFont(kToolbarFont);

  frmeLCont.Move(3240, kInnerTop, 6015, kInnerHeight);
  designPlainFrame(frmeLCont, kDesignDarkGrey);

  for (int i = 0; i < lblButton.Count(); ++i) {
    const ButtonDesign& design = kButtons.at(i);
    platform::Label& button = lblButton(i);
    button.Move(design.left, 0, kButtonWidth, kInnerHeight);
    button.setCaption(design.caption);
    button.setToolTipText(design.toolTip);
    // Unseen while the back is transparent; lblButton_MouseDown() makes it opaque, and this colour
    // then gives the pressed look.
    button.setBackColor(kDesignDarkGrey);
    button.setForeColor(kBarText);
    button.setBorderStyle(Border::Single);
    button.setAlignment(Align::Center);
    button.setBackStyle(Back::Transparent);
    button.setFont(kToolbarFont);
    button.setActsAsButton(true);
  }
}

void frmEstand::connectEvents() {
  onLoad = [this] { Form_Load(); };
  onResize = [this] { Form_Resize(); };
  txtCont.onChange = [this] { txtCont_Change(); };
  tmrCont.onTimer = [this] { tmrCont_Timer(); };
  for (int i = 0; i < lblButton.Count(); ++i) {
    platform::Label& button = lblButton(i);
    // The index is captured by value because the loop variable is gone by the time a click
    // arrives.
    button.onClick = [this, i] { lblButton_Click(i); };
    button.onMouseDown = [this, i](const platform::MouseEvent&) { lblButton_MouseDown(i); };
    button.onMouseUp = [this, i](const platform::MouseEvent&) { lblButton_MouseUp(i); };
  }
}

void frmEstand::Form_Load() {
  setBackColor(kNearBlack);
  lblRegla.setBackColor(kRulerBack);
  frmeTCont.setBackColor(kNearBlack);
  frmeSCont.setBackColor(kNearBlack);
  frmeBCont.setBackColor(kNearBlack);
  frmeLCont.setBackColor(kNearBlack);
  frmeTexto.setBackColor(txtCont.BackColor());  // the frame and the box read as one surface
  // Replaces the designed captions and positions of the bar with counted ones. uContar() absorbs
  // any std::exception, so such a failure in the count does not stop the window from loading.
  uContar();
}

}  // namespace mainwin
