// On a real desktop the splash must not keep the keyboard: after the
// hand-over, keys typed on the X server go to the main window's text box.
#include <gtest/gtest.h>

#include <cstdlib>

#include "mainwin/frm_estand.h"
#include "platform/application.h"
#include "startup/frm_inicio.h"
#include "tests/support/gui_test.h"

namespace {

mainwin::frmEstand* OnlyMainWindow() {
  const auto forms = platform::Forms();
  return forms.size() == 1 ? dynamic_cast<mainwin::frmEstand*>(forms.front()) : nullptr;
}

TEST(HandOverFocus, TypedKeysReachTheMainWindowsTextBox) {
  platform::NewForm<startup::frmInicio>().Show();
  ASSERT_TRUE(testsupport::waitUntil([] { return OnlyMainWindow() != nullptr; }, 10000));
  mainwin::frmEstand& main = *OnlyMainWindow();
  EXPECT_TRUE(testsupport::waitUntil([&] { return main.txtCont.HasFocus(); }, 5000));

  // xdotool types through the X server, as a keyboard would, into whatever
  // window has the focus; it runs beside the event loop.
  ASSERT_EQ(std::system("xdotool sleep 0.2 type --delay 20 hola &"), 0);
  EXPECT_TRUE(testsupport::waitUntil([&] { return main.txtCont.Text() == u"hola"; }, 5000))
      << "the text box holds " << main.txtCont.Text().size() << " code units";
  main.Unload();
}

}  // namespace
