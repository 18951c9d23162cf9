// What the Qt backend adds to the program's life: Qt's own texts are
// Spanish whatever the locale; with no display the program says so and ends
// with status 1, as it does when the display goes away; Qt's other warnings
// still reach standard error.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form_fixture.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/text_box.h"
#include "qt/driver_qt.h"

namespace {

using platform::Form;

// A text of Qt's and the Spanish expected for it. Context and English text together are the key Qt
// looks up, so both must match Qt's source exactly, the "&" included; for a key it doesn't find,
// translate gives back the English.
struct ToolkitText {
  const char* context;
  const char* english;
  const char* spanish;
};

TEST(ToolkitTexts, AreSpanishWhateverTheLocale) {
  const ToolkitText texts[] = {
      {"QWidgetTextControl", "&Undo", "&Deshacer"},  // the text box's context menu
      {"QWidgetTextControl", "Select All", "Seleccionar todo"},
      {"QScrollBar", "Scroll here", "Desplazar hasta aquí"},
      {"QPlatformTheme", "Cancel", "Cancelar"},  // dialog buttons
  };
  for (const auto& text : texts)
    EXPECT_EQ(QCoreApplication::translate(text.context, text.english),
              QString::fromUtf8(text.spanish))
        << text.context << " " << text.english;
}

// A form filled by a text box with a vertical scroll bar, there to give the menu test a real bar
// to click.
class Scrolled : public Form {
 public:
  Scrolled() {
    setClientSize(3000, 2000);
    txt.Move(0, 0, 3000, 2000);
    txt.setMultiLine(true);
    txt.setScrollBars(platform::Scroll::Vertical);
  }
  platform::TextBox txt{*this};
};

// The entries of the menu that a right click on the scroll bar opens.
QStringList ScrollBarMenu(QScrollBar& bar) {
  QStringList entries;
  // Queued before the event is sent, because sending it blocks in the menu's own event loop; this
  // runs inside that loop. Capturing the local list by reference works because the menu must be
  // closed from here before the function goes on.
  QTimer::singleShot(0, [&] {
    driver::WaitUntil([] { return QApplication::activePopupWidget() != nullptr; });
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* action : menu->actions())
        if (!action->isSeparator()) entries << action->text();
      // Without this the menu would stay open and sendEvent below would not return.
      menu->close();
    }
  });
  const QPoint middle = bar.rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, middle, bar.mapToGlobal(middle));
  QCoreApplication::sendEvent(&bar, &event);  // returns once the menu has closed
  return entries;
}

class ToolkitMenus : public driver::FormsTest {
 protected:
};

TEST_F(ToolkitMenus, TheScrollBarsMenuIsSpanish) {
  auto& form = platform::NewForm<Scrolled>();
  form.Show();
  QScrollBar* bar = nullptr;
  // The text box's widget may hold a horizontal bar too, so the orientation decides.
  for (QScrollBar* candidate : driver::qt::WidgetOf(form.txt)->findChildren<QScrollBar*>())
    if (candidate->orientation() == Qt::Vertical) bar = candidate;
  ASSERT_NE(bar, nullptr);
  const QStringList entries = ScrollBarMenu(*bar);
  // Comparing whole lists checks the order and the number of entries as well as their wording.
  EXPECT_EQ(entries, (QStringList{"Desplazar hasta aquí", "Parte superior", "Parte inferior",
                                  "Una página hacia arriba", "Una página hacia abajo",
                                  "Desplazar hacia arriba", "Desplazar hacia abajo"}));
}

// The environment of a run of the program: variables set, the others unset.
struct Surroundings {
  const char* name;
  std::vector<std::pair<const char*, const char*>> set;
  const char* problem;  // what the line says in its parentheses
};

// All of these are cleared before a case sets its own, so the session the tests run in can't lend
// a case a display.
constexpr const char* kDisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                             "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM"};

// Makes an Application as the program does, started as `command`.
void StartIn(const Surroundings& surroundings, const char* command) {
  // This runs in the child process of a death test, so the changes to the environment don't reach
  // the other tests.
  for (const char* name : kDisplayVariables) unsetenv(name);
  for (const auto& [name, value] : surroundings.set) setenv(name, value, 1);
  int argc = 1;
  // A copy that can be written to, since argv takes char* and not const char*.
  std::string name = command;
  char* argv[] = {name.data(), nullptr};
  // Expected to end the process from within; if the constructor returned, EXPECT_EXIT would fail.
  platform::Application second(argc, argv, {});
}

// Puts a backslash before each character that has a meaning in a regular expression, so that the
// text matches only itself: "a.b" becomes "a\.b".
std::string Escaped(std::string_view text) {
  std::string pattern;
  for (char c : text) {
    if (std::string_view("()[]{}.*+?^$|\\").find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

TEST(ApplicationDeathTest, WithNoDisplayItSaysSoInOneLineNamingTheCommandAndEndsWithStatusOne) {
  // A runtime folder with no compositor in it.
  const std::string runtime = testing::TempDir();
  // The cases keep bare pointers into the runtime string, so it must outlive them. In the last
  // case WAYLAND_DISPLAY is unset, and the message names wayland-0.
  const Surroundings cases[] = {
      {"nothing set", {}, "DISPLAY is not set"},
      {"a display nobody serves", {{"DISPLAY", ":987"}}, "no X server answers on DISPLAY=:987"},
      {"X11 chosen with no DISPLAY",
       {{"QT_QPA_PLATFORM", "xcb"}},
       "QT_QPA_PLATFORM=xcb and DISPLAY is not set"},
      {"a compositor that is not there",
       {{"WAYLAND_DISPLAY", "nobody-here"}, {"XDG_RUNTIME_DIR", runtime.c_str()}},
       "DISPLAY is not set, no Wayland compositor answers on WAYLAND_DISPLAY=nobody-here"},
      {"Wayland chosen, its compositor not there",
       {{"QT_QPA_PLATFORM", "wayland"},
        {"WAYLAND_DISPLAY", "nobody-here"},
        {"XDG_RUNTIME_DIR", runtime.c_str()}},
       "QT_QPA_PLATFORM=wayland and no Wayland compositor answers on WAYLAND_DISPLAY=nobody-here"},
      {"a compositor with no runtime folder",
       {{"WAYLAND_DISPLAY", "wayland-1"}},
       "DISPLAY is not set, WAYLAND_DISPLAY=wayland-1 but XDG_RUNTIME_DIR is not set"},
      {"a list of two, neither there",
       {{"QT_QPA_PLATFORM", "wayland;xcb"},
        {"DISPLAY", ":987"},
        {"XDG_RUNTIME_DIR", runtime.c_str()}},
       "QT_QPA_PLATFORM=wayland;xcb and no Wayland compositor answers on "
       "WAYLAND_DISPLAY=wayland-0, no X server answers on DISPLAY=:987"},
  };
  // The command as started, and the name the message must show for it: the last part of the path.
  const std::pair<const char*, const char*> commands[] = {
      {"zuruvar", "zuruvar"}, {"/usr/bin/zuruvar", "zuruvar"}, {"./build/otro", "otro"}};
  for (const auto& surroundings : cases) {
    for (const auto& [command, shown] : commands) {
      // The anchors at both ends make this line the whole of standard error, so an extra warning
      // from Qt fails the case too. Seven surroundings and three commands make 21 child processes.
      const std::string pattern =
          "^" + Escaped(shown) + ": no display to open \\(" + Escaped(surroundings.problem) +
          "\\); run it inside a desktop session, or as `xvfb-run " + Escaped(shown) + "`\n$";
      EXPECT_EXIT(StartIn(surroundings, command), testing::ExitedWithCode(1), pattern)
          << surroundings.name << ", started as " << command;
    }
  }
}

// How Qt's window-system plugins end the process when the display goes away.
struct DisplayLoss {
  const char* name;
  void (*lose)();
};

TEST(ApplicationDeathTest, LosingTheDisplayEndsAtOnceWithOneLineAndStatusOne) {
  // No real connection is cut: the first three only issue the warning. The last exits with status
  // 0, and the process must still end with 1.
  const DisplayLoss losses[] = {
      {"X11's warning",
       [] { qWarning("The X11 connection broke (error 1). Did the X11 server die?"); }},
      {"X11's I/O error", [] { qWarning("The X11 connection broke: I/O error (code 1)"); }},
      {"Wayland's warning",
       [] { qWarning("The Wayland connection broke. Did the Wayland compositor die?"); }},
      {"an exit() with no warning", [] { std::exit(0); }},
  };
  for (const auto& loss : losses)
    EXPECT_EXIT(loss.lose(), testing::ExitedWithCode(1),
                "^application_qt_test: the connection to the display was lost; the program ends\n$")
        << loss.name;
}

TEST(QtMessages, OtherWarningsStillReachStandardError) {
  testing::internal::CaptureStderr();
  // Starts like the X11 warnings above but reports no break, so it must neither end the program
  // nor be altered on its way out.
  qWarning("The X11 server is fine");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "The X11 server is fine\n");
}

}  // namespace
