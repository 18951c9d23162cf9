// The window styles behind the splash and the main window that follows it:
// the splash a borderless popup and tool window (no taskbar entry, no
// system menu), the main window an ordinary one with its title bar, frame
// and taskbar entry.
#include <gtest/gtest.h>
#include <windows.h>

#include "driver.h"
#include "mainwin/frm_estand.h"
#include "platform/application.h"
#include "startup/frm_inicio.h"

namespace {

struct Styles {
  DWORD style = 0;
  DWORD extended = 0;
};

Styles StylesOf(const platform::Form& form) {
  const auto window = reinterpret_cast<HWND>(form.hWnd());
  return {static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
          static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE))};
}

struct StyleRow {
  const char* name;
  DWORD styleHas, styleLacks, extendedHas, extendedLacks;
};

void ExpectStyles(const StyleRow& row, const Styles& got) {
  SCOPED_TRACE(row.name);
  EXPECT_EQ(got.style & row.styleHas, row.styleHas) << std::hex << got.style;
  EXPECT_EQ(got.style & row.styleLacks, 0u) << std::hex << got.style;
  EXPECT_EQ(got.extended & row.extendedHas, row.extendedHas) << std::hex << got.extended;
  EXPECT_EQ(got.extended & row.extendedLacks, 0u) << std::hex << got.extended;
}

TEST(SplashWin32, APopupToolWindowThatHandsOverToAnOrdinaryWindow) {
  auto& splash = platform::NewForm<startup::frmInicio>();
  splash.Show();
  ASSERT_TRUE(driver::WaitUntil([&] { return driver::ShownOnScreen(splash); }));
  const StyleRow splashRow{"the splash", WS_POPUP | WS_VISIBLE,
                           WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_CHILD, WS_EX_TOOLWINDOW,
                           WS_EX_APPWINDOW};
  ExpectStyles(splashRow, StylesOf(splash));

  const auto mainWindow = [] {
    for (platform::Form* form : platform::Forms())
      if (auto* shown = dynamic_cast<mainwin::frmEstand*>(form)) return shown;
    return static_cast<mainwin::frmEstand*>(nullptr);
  };
  ASSERT_TRUE(
      driver::WaitUntil([&] { return mainWindow() && platform::Forms().size() == 1; }, 10000));
  const StyleRow mainRow{"the main window", WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_VISIBLE,
                         WS_POPUP | WS_CHILD, 0, WS_EX_TOOLWINDOW};
  ExpectStyles(mainRow, StylesOf(*mainWindow()));

  mainWindow()->Unload();
  EXPECT_TRUE(driver::WaitForUnloadedForms());
}

}  // namespace
