// The toolbar's three label buttons: "+" opens one more independent main
// window, "Limpiar" empties this window's text, "Acerca" shows the About box
// with the maker and the version. A button looks pressed (opaque) while any
// mouse button is held on it; only a click runs its command. The handlers
// keep no state and no reference to the windows they open.
#include <cstdint>
#include <string>

#include "mainwin/frm_estand.h"
#include "platform/about_box.h"
#include "platform/application.h"
#include "platform/types.h"
#include "res/app_info.h"
#include "stats/decimal.h"

namespace mainwin {

namespace {

// The toolbar's buttons by their index in lblButton.
enum class Button { NewWindow = 0, Clear = 1, About = 2 };

// "Zudeviv's Programs", CR LF, "Zuruvar: Versión 3.1" from the version data.
std::u16string AboutText() {
  const platform::AppInfo& app = platform::App();
  return std::u16string(res::kCompany) + u"\r\nZuruvar: Versión " +
         stats::Decimal(static_cast<std::uint64_t>(app.major)) + u"." +
         stats::Decimal(static_cast<std::uint64_t>(app.minor));
}

}  // namespace

void frmEstand::lblButton_Click(int index) {
  switch (static_cast<Button>(index)) {
    case Button::NewWindow:
      platform::NewForm<frmEstand>().Show();
      break;
    case Button::Clear:
      // The Change handler that follows re-titles the window and arms the count.
      txtCont.setText(u"");
      break;
    case Button::About:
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
