// The text box's Change handler and the count timer's tick: an edit does only
// cheap things (notice, timer, title); the count waits for the next tick.
#include <exception>
#include <string>

#include "mainwin/frm_estand.h"
#include "mainwin/window_title.h"
#include "stats/vista_conteo.h"

namespace mainwin {

// Neither the length nor the title copies the text or its first line, so an
// edit costs the same for a text of any size.
void frmEstand::txtCont_Change() {
  try {
    if (txtCont.TextLength() > stats::kPlainLimit) lblContar.setVisible(true);
    tmrCont.setEnabled(true);
    // An empty text has no first line to show: it has a title of its own.
    if (txtCont.TextLength() == 0) {
      setCaption(kEmptyTextTitle);
    } else {
      setCaption(kTitlePrefix, txtCont);
    }
  } catch (const std::exception&) {
    // A step the platform refused (it throws platform::Error) or that ran out
    // of memory ends the handler; an empty text still gets its title.
    try {
      if (txtCont.TextLength() == 0) setCaption(kEmptyTextTitle);
    } catch (const std::exception&) {  // the title stays as it was
    }
  }
}

// However many edits came since the last tick, this counts once, the text as
// it is now.
void frmEstand::tmrCont_Timer() {
  uContar();
  tmrCont.setEnabled(false);
}

}  // namespace mainwin
