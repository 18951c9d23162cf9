// Helpers for tests that drive whole main windows: open one as the program
// does, wait for its pending count, list the open ones, close them all, and
// check a window against the counting rules for the text it should hold.
// They go through the platform's public API only, never a window's internals.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mainwin/frm_estand.h"

namespace window_driver {

// A new main window, shown, with its opening count and first tick done.
mainwin::frmEstand& OpenWindow();

// Runs events until the window's pending count has run (its timer is off).
bool WaitForCount(const mainwin::frmEstand& window);

// Every main window the platform holds, oldest first.
std::vector<mainwin::frmEstand*> MainWindows();

// Unloads every form and runs events until the platform holds none.
void CloseAllWindows();

// The title the counting rules give a text: the prefix and its first line.
std::u16string TitleFor(std::u16string_view text);

// Whether the window holds exactly `text`, titled and counted for it: the
// bar's twelve captions and colour as the reference pass of the counting
// rules gives them (stats::reference::ArmarVista, not the code the window
// runs), and no busy notice. Call it once the count has run.
::testing::AssertionResult ShowsText(const mainwin::frmEstand& window, std::u16string_view text);

// While it lives, closes every modal box that opens (the About box) with its
// default button, and counts them, so that a click on "Acerca" returns.
class ModalBoxCloser {
 public:
  ModalBoxCloser();
  ~ModalBoxCloser();
  ModalBoxCloser(const ModalBoxCloser&) = delete;
  ModalBoxCloser& operator=(const ModalBoxCloser&) = delete;
  int closed() const { return closed_; }

 private:
  void LookSoon();
  // Cleared when the closer goes: a look still queued then does nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int closed_ = 0;
};

}  // namespace window_driver
