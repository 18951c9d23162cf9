// The installed program when its display goes away under it, as the X server
// ends or cuts the connection (`xdotool windowkill`): in the splash, in the
// main window and with the About box open, it says so in one line on standard
// error and ends with status 1, with no signal and no sanitizer report.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "desktop.h"

namespace {

using namespace desktop;

constexpr char kLostLine[] = "zuruvar: the connection to the display was lost; the program ends\n";

enum class Stage { kSplash, kMainWindow, kAboutBox };
enum class Loss { kServerEnds, kConnectionCut };

struct LostCase {
  const char* name;
  Stage stage;
  Loss loss;
};

void PrintTo(const LostCase& lost, std::ostream* out) {
  *out << lost.name;
}

class LostDisplayTest : public testing::TestWithParam<LostCase> {
 protected:
  Desktop desktop_{Desktop::Manager::kOpenbox};
  TemporaryFolder folder_;
};

// The window the program shows at that stage, once it shows.
WindowId WaitForStage(Process& program, Stage stage) {
  if (stage == Stage::kSplash) {
    std::vector<WindowId> windows;
    WaitFor([&] { return (windows = VisibleWindowsOf(program.pid())).size() == 1; }, 10s);
    const bool splash =
        windows.size() == 1 && !WindowName(windows.front()).starts_with("ZURUVAR |");
    return splash ? windows.front() : 0;
  }
  const WindowId main = WaitForWindowNamed(program.pid(), "ZURUVAR | Nuevo", 10s);
  if (stage == Stage::kMainWindow || main == 0) return main;
  const auto buttons = ToolbarButtonsOf(main);
  if (buttons.size() != 3) return 0;
  Click(buttons.back());  // "Acerca"
  return WaitForWindowNamed(program.pid(), "Acerca de Zuruvar", 10s);
}

TEST_P(LostDisplayTest, EndsWithOneLineAndStatusOne) {
  const LostCase& lost = GetParam();
  const auto errors = folder_.path / "stderr";
  auto environment = ProgramEnvironment();
  environment.push_back("XDG_RUNTIME_DIR=" + folder_.path.string());
  Process program(InstalledProgram(), environment, {}, errors);

  const WindowId window = WaitForStage(program, lost.stage);
  ASSERT_NE(window, 0u) << "the program did not reach that stage";
  if (lost.loss == Loss::kServerEnds) {
    desktop_.EndServer();
  } else {
    Capture("xdotool windowkill " + std::to_string(window));
  }
  EXPECT_EQ(program.WaitExit(20s), 1);
  EXPECT_EQ(FileText(errors), kLostLine);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, LostDisplayTest,
    testing::Values(LostCase{"SplashServerEnds", Stage::kSplash, Loss::kServerEnds},
                    LostCase{"SplashConnectionCut", Stage::kSplash, Loss::kConnectionCut},
                    LostCase{"MainWindowServerEnds", Stage::kMainWindow, Loss::kServerEnds},
                    LostCase{"MainWindowConnectionCut", Stage::kMainWindow, Loss::kConnectionCut},
                    LostCase{"AboutBoxServerEnds", Stage::kAboutBox, Loss::kServerEnds},
                    LostCase{"AboutBoxConnectionCut", Stage::kAboutBox, Loss::kConnectionCut}),
    [](const testing::TestParamInfo<LostCase>& info) { return std::string(info.param.name); });

}  // namespace
