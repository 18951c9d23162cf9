/*
 * Drives main windows through the platform's event loop and checks what they show. Opening or
 * editing a window leaves a count pending, so a caller waits for the timer to stop before
 * comparing. The comparison derives the expected title and bar from the text alone and stops at
 * the first mismatch.
 */
#include "window_driver.h"

#include "mainwin/window_title.h"
#include "platform/application.h"
#include "stats/reference.h"
#include "stats/vista_conteo.h"
#include "tests/support/driver.h"

namespace window_driver {

using mainwin::frmEstand;

frmEstand& OpenWindow() {
  frmEstand& window = platform::NewForm<frmEstand>();
  window.Show();
  WaitForCount(window);
  return window;
}

bool WaitForCount(const frmEstand& window) {
  return driver::WaitUntil([&] { return !window.tmrCont.Enabled(); });
}

std::vector<frmEstand*> MainWindows() {
  std::vector<frmEstand*> windows;
  for (platform::Form* form : platform::Forms()) {
    // Forms of other types yield a null cast and are skipped.
    if (auto* window = dynamic_cast<frmEstand*>(form)) windows.push_back(window);
  }
  return windows;
}

void CloseAllWindows() {
  for (platform::Form* form : platform::Forms()) form->Unload();
  driver::WaitUntil([] { return platform::Forms().empty(); });
}

std::u16string TitleFor(std::u16string_view text) {
  if (text.empty()) return mainwin::kEmptyTextTitle;
  // Without a CR, find gives npos and substr keeps the whole text. "uno\r\ndos" gives the prefix
  // plus "uno"; "\r\nsegunda" gives the bare prefix, not the empty text's title.
  return mainwin::kTitlePrefix + std::u16string(text.substr(0, text.find(u'\r')));
}

::testing::AssertionResult ShowsText(const frmEstand& window, std::u16string_view text) {
  const std::u16string actual = window.txtCont.Text();
  if (actual != text) {
    return ::testing::AssertionFailure() << "text is \"" << driver::Describe(actual)
                                         << "\", expected \"" << driver::Describe(text) << "\"";
  }
  if (window.Caption() != TitleFor(text)) {
    return ::testing::AssertionFailure()
           << "title is \"" << driver::Describe(window.Caption()) << "\"";
  }
  if (window.lblContar.Visible()) return ::testing::AssertionFailure() << "notice still shown";
  // Computed from the expected text, so a miscount in the window cannot carry over into the
  // expectation.
  const stats::VistaConteo expected = stats::reference::ArmarVista(text);
  for (int i = 0; i < stats::kBarSlots; ++i) {
    const platform::Label& value = window.lblCont(i);
    const platform::Label& caption = window.lblSign(i);
    if (value.Caption() != expected.sValor[i] || caption.Caption() != expected.sSigno[i]) {
      return ::testing::AssertionFailure()
             << "pair " << i << " shows " << driver::Describe(value.Caption()) << " "
             << driver::Describe(caption.Caption()) << ", expected "
             << driver::Describe(expected.sValor[i]) << " " << driver::Describe(expected.sSigno[i]);
    }
    if (value.ForeColor() != expected.lColor || caption.ForeColor() != expected.lColor) {
      return ::testing::AssertionFailure() << "pair " << i << " has the wrong colour";
    }
  }
  return ::testing::AssertionSuccess();
}

ModalBoxCloser::ModalBoxCloser() {
  LookSoon();
}

ModalBoxCloser::~ModalBoxCloser() {
  *alive_ = false;
}

void ModalBoxCloser::LookSoon() {
  // The lambda holds its own share of the flag, which therefore outlives the closer; it must be
  // tested before anything reached through `this`.
  driver::RunAfter(5, [this, alive = alive_] {
    if (!*alive) return;
    if (driver::OpenModalBox() && driver::PressDefaultButton()) ++closed_;
    // Each look queues the next, 5 ms later, whether or not a box was found.
    LookSoon();
  });
}

}  // namespace window_driver
