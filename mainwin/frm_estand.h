// The main window: a count bar across the top, the text box with its
// line-number ruler in the middle, and a toolbar across the bottom. Every
// instance owns its controls, its count timer, its title and its counts, and
// shares nothing with the others. Every edit ends, a tick later, in uContar().
#pragma once

#include "platform/control_array.h"
#include "platform/form.h"
#include "platform/frame.h"
#include "platform/label.h"
#include "platform/line.h"
#include "platform/text_box.h"
#include "platform/timer.h"

namespace mainwin {

class frmEstand : public platform::Form {
 public:
  frmEstand();

  // How many refreshes of the count bar have completed; lets a test see the
  // window count on Load and again on its first tick.
  int refreshCount() const { return refreshes_; }

  // Controls, each declared after its container; where two overlap, the later
  // one is drawn on top (lnRegla over lblRegla).
  platform::Frame frmeTCont{*this};
  platform::Timer tmrCont{frmeTCont};
  platform::Frame frmeSCont{frmeTCont};
  platform::ControlArray<platform::Label> lblCont{frmeSCont, 6};
  platform::ControlArray<platform::Label> lblSign{frmeSCont, 6};

  platform::Frame frmeTexto{*this};
  platform::Label lblRegla{frmeTexto};
  platform::Line lnRegla{frmeTexto};
  platform::TextBox txtCont{frmeTexto};

  platform::Frame frmeBCont{*this};
  platform::Label lblContar{frmeBCont};
  platform::Frame frmeLCont{frmeBCont};
  platform::ControlArray<platform::Label> lblButton{frmeLCont, 3};

 private:
  // Design-time properties, one helper per area of the window.
  void designWindow();
  void designCountBar();
  void designTextArea();
  void designToolbar();
  void connectEvents();

  void Form_Load();
  void Form_Resize();
  void txtCont_Change();
  void tmrCont_Timer();
  void lblButton_Click(int index);
  void lblButton_MouseDown(int index);
  void lblButton_MouseUp(int index);

  void uContar();  // counts the text and refreshes the count bar
  void eSize();    // spaces the six pairs of the bar and centres it

  int refreshes_ = 0;
};

}  // namespace mainwin
