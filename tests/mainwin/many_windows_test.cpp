// Two hundred windows opened with "+", typed and pasted into, resized at
// random to tiny, huge and minimised, emptied with "Limpiar" and closed in a
// random order. Meant above all for the sanitizer build, where a fault, an
// invalid access or a leak of any window fails the run; the checks here make
// sure the windows kept their own texts, counts and layouts throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "layout_probe.h"
#include "mainwin/frm_estand.h"
#include "platform/application.h"
#include "tests/support/driver.h"
#include "window_driver.h"

namespace {

using mainwin::frmEstand;
using window_driver::MainWindows;

constexpr std::size_t kExtraWindows = 200;

TEST(ManyWindowsTest, TwoHundredWindowsKeepTheirOwnTextsAndCloseCleanly) {
  std::mt19937 random(200);
  const auto below = [&](std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
  };

  window_driver::OpenWindow();
  while (MainWindows().size() < 1 + kExtraWindows) {
    const std::vector<frmEstand*> windows = MainWindows();
    driver::Click(windows[below(windows.size())]->lblButton(0));
  }
  std::vector<frmEstand*> windows = MainWindows();
  ASSERT_EQ(windows.size(), 1 + kExtraWindows);

  std::vector<std::u16string> texts(windows.size());
  std::vector<bool> tiny(windows.size(), false);
  for (std::size_t i = 0; i < windows.size(); ++i) {
    frmEstand& window = *windows[i];
    switch (below(6)) {
      case 0:
        texts[i] = u"ventana " + std::u16string(1 + below(5), u'ñ');
        driver::TypeText(window.txtCont, texts[i]);
        break;
      case 1:
        texts[i] = std::u16string(2001 + below(20000), u'x');
        driver::Paste(window.txtCont, texts[i]);
        break;
      case 2:
        driver::TypeText(window.txtCont, u"borrado");
        driver::Click(window.lblButton(1));
        break;
      default:
        break;
    }
    switch (below(4)) {
      case 0:  // tiny, below the lowest and narrowest the layout takes
        tiny[i] = true;
        window.setWidth(15.0f * (1 + below(40)));
        window.setHeight(15.0f * (1 + below(80)));
        break;
      case 1:  // huge, then back to an ordinary size
        window.setWidth(30000);
        window.setHeight(37500);
        driver::RunEventsFor(1);
        window.setWidth(9000);
        window.setHeight(6000);
        break;
      case 2:
        window.setWindowState(platform::State::Minimized);
        break;
      default:
        break;
    }
  }

  for (std::size_t i = 0; i < windows.size(); ++i) {
    ASSERT_TRUE(window_driver::WaitForCount(*windows[i]));
    EXPECT_TRUE(window_driver::ShowsText(*windows[i], texts[i])) << "window " << i;
    // Each laid out for its own last size that passed (a minimised one for
    // the size it had before).
    if (!tiny[i]) {
      EXPECT_EQ(layout_probe::LayoutOf(*windows[i]),
                layout_probe::LayoutFor(windows[i]->Width(), windows[i]->Height()))
          << "window " << i;
    }
  }

  std::shuffle(windows.begin(), windows.end(), random);
  for (std::size_t closed = 0; closed < windows.size(); ++closed) {
    windows[closed]->Unload();
    if (closed % 50 == 0) driver::RunEventsFor(1);
  }
  EXPECT_TRUE(driver::WaitUntil([] { return platform::Forms().empty(); }));
}

}  // namespace
