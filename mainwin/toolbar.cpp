// The toolbar's three label buttons: "+" opens one more independent main
// window, "Limpiar" empties this window's text, "Acerca" shows the About box
// with the maker and the version. A button looks pressed (opaque) while any
// mouse button is held on it; only a click runs its command. The handlers
// keep no state and no reference to the windows they open.
#include <string>

#include "mainwin/frm_estand.h"
#include "platform/about_box.h"
#include "platform/application.h"
#include "platform/types.h"
#include "res/app_info.h"

namespace mainwin {

namespace {

enum Button { kNewWindow = 0, kClear = 1, kAbout = 2 };

std::u16string Decimal(int number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

// "Zudeviv's Programs", CR LF, "Zuruvar: Versión 3.1" from the version data.
std::u16string AboutText() {
  const platform::AppInfo& app = platform::App();
  return std::u16string(res::kCompany) + u"\r\nZuruvar: Versión " + Decimal(app.major) + u"." +
         Decimal(app.minor);
}

}  // namespace

void frmEstand::lblButton_Click(int index) {
  switch (index) {
    case kNewWindow:
      platform::NewForm<frmEstand>().Show();
      break;
    case kClear:
      // The Change handler that follows re-titles the window and arms the count.
      txtCont.setText(u"");
      break;
    case kAbout:
      platform::ShellAbout(hWnd(), platform::ToAnsi(platform::App().title),
                           platform::ToAnsi(AboutText()), Icon());
      break;
    default:
      break;
  }
}

void frmEstand::lblButton_MouseDown(int index) {
  lblButton(index).setBackStyle(platform::Back::Opaque);
}

void frmEstand::lblButton_MouseUp(int index) {
  lblButton(index).setBackStyle(platform::Back::Transparent);
}

}  // namespace mainwin
