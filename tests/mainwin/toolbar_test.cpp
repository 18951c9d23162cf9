// The toolbar's three buttons, clicked as a user would: "+" opens independent
// windows, "Limpiar" empties the text and lets the edit tracking re-title and
// re-count, "Acerca" shows the About box modal to its window, and any mouse
// button makes a button look pressed without running its command.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "driver.h"
#include "form_fixture.h"
#include "mainwin/frm_estand.h"
#include "mainwin/window_title.h"
#include "platform/application.h"
#include "window_driver.h"

namespace {

using mainwin::frmEstand;
using platform::Back;
using platform::MouseButton;
using window_driver::MainWindows;
using window_driver::ModalBoxCloser;
using window_driver::OpenWindow;
using window_driver::ShowsText;
using window_driver::WaitForCount;

constexpr int kPlus = 0;
constexpr int kLimpiar = 1;
constexpr int kAcerca = 2;

class ToolbarTest : public driver::FormsTest {};

// Types `text` at the end of the window's text and waits for its count.
void TypeAndCount(frmEstand& window, std::u16string_view text) {
  driver::TypeText(window.txtCont, text);
  ASSERT_TRUE(WaitForCount(window));
}

TEST_F(ToolbarTest, PlusOpensIndependentEmptyWindowsAndKeepsTheClickedOne) {
  frmEstand& opener = OpenWindow();
  const std::u16string openerText = u"Hola mundo\r\nadiós";
  TypeAndCount(opener, openerText);

  constexpr int kPresses = 3;
  for (int i = 0; i < kPresses; ++i) driver::Click(opener.lblButton(kPlus));

  const std::vector<frmEstand*> windows = MainWindows();
  ASSERT_EQ(windows.size(), 1u + kPresses);
  EXPECT_EQ(windows.front(), &opener);
  for (frmEstand* opened : std::vector(windows.begin() + 1, windows.end())) {
    EXPECT_TRUE(opened->Loaded());
    EXPECT_TRUE(driver::ShownOnScreen(*opened));
    ASSERT_TRUE(WaitForCount(*opened));
    EXPECT_EQ(opened->Caption(), u"ZURUVAR | Nuevo");
    EXPECT_TRUE(ShowsText(*opened, u""));
  }
  EXPECT_TRUE(ShowsText(opener, openerText));

  // Typing in one of them changes that window alone.
  frmEstand& second = *windows[2];
  TypeAndCount(second, u"otra ventana 2");
  EXPECT_TRUE(ShowsText(second, u"otra ventana 2"));
  EXPECT_TRUE(ShowsText(*windows[1], u""));
  EXPECT_TRUE(ShowsText(*windows[3], u""));
  EXPECT_TRUE(ShowsText(opener, openerText));
}

TEST_F(ToolbarTest, PlusInAnOpenedWindowOpensOneMore) {
  frmEstand& first = OpenWindow();
  driver::Click(first.lblButton(kPlus));
  ASSERT_EQ(MainWindows().size(), 2u);
  frmEstand& opened = *MainWindows().back();
  driver::Click(opened.lblButton(kPlus));

  const std::vector<frmEstand*> windows = MainWindows();
  ASSERT_EQ(windows.size(), 3u);
  EXPECT_NE(windows[2], &first);
  EXPECT_NE(windows[2], &opened);
}

// The buttons answer clicks only: the second press of a double click on "+"
// opens nothing more.
TEST_F(ToolbarTest, DoubleClickOnPlusOpensOneWindow) {
  frmEstand& window = OpenWindow();
  driver::DoubleClick(window.lblButton(kPlus));
  EXPECT_EQ(MainWindows().size(), 2u);
  EXPECT_EQ(window.lblButton(kPlus).BackStyle(), Back::Transparent);
}

// The opener first: the windows it opened live on until they are closed, and
// the program ends when the last one is.
TEST_F(ToolbarTest, ClosingWindowsInAnyOrderEndsTheProgramWithTheLast) {
  frmEstand& opener = OpenWindow();
  for (int i = 0; i < 3; ++i) driver::Click(opener.lblButton(kPlus));
  std::vector<frmEstand*> windows = MainWindows();
  ASSERT_EQ(windows.size(), 4u);
  std::vector<std::u16string> texts;
  for (frmEstand* window : windows) {
    texts.push_back(u"ventana " + std::u16string(texts.size() + 1, u'I'));
    TypeAndCount(*window, texts.back());
  }

  const std::vector<std::size_t> order{0, 2, 3, 1};
  std::vector<std::size_t> left;
  // Runs `step` after a while, unless the test has ended by then.
  const auto running = std::make_shared<bool>(true);
  const auto later = [running](int milliseconds, std::function<void()> step) {
    driver::RunAfter(milliseconds, [running, step = std::move(step)] {
      if (*running) step();
    });
  };
  // One window closes every 20 ms; the others keep their texts meanwhile.
  std::function<void()> closeNext = [&] {
    const std::size_t closing = order.at(left.size());
    driver::CloseAsUser(*windows[closing]);
    windows[closing] = nullptr;
    left.push_back(MainWindows().size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
      if (windows[i] != nullptr) {
        EXPECT_TRUE(ShowsText(*windows[i], texts[i])) << "window " << i;
      }
    }
    if (left.size() < order.size()) later(20, closeNext);
  };
  later(20, closeNext);
  // Ends the program should the last close not.
  bool failsafeRan = false;
  later(20000, [&] {
    failsafeRan = true;
    platform::End();
  });

  EXPECT_EQ(driver::TheApplication().Run(), 0);
  *running = false;
  EXPECT_FALSE(failsafeRan);
  EXPECT_EQ(left, (std::vector<std::size_t>{3, 2, 1, 0}));
  EXPECT_TRUE(platform::Forms().empty());
}

struct ClearCase {
  const char* name;
  std::u16string text;
};

void PrintTo(const ClearCase& row, std::ostream* out) {
  *out << row.name;
}

class LimpiarTest : public ToolbarTest, public ::testing::WithParamInterface<ClearCase> {};

// Whatever the text, "Limpiar" leaves an empty one: no busy notice (the
// emptied text is short), the empty text's title at once, and after the
// count it arms the bar of an empty text.
TEST_P(LimpiarTest, EmptiesTheTextRetitlesAndRecounts) {
  frmEstand& window = OpenWindow();
  window.txtCont.setText(GetParam().text);
  ASSERT_TRUE(WaitForCount(window));
  ASSERT_TRUE(ShowsText(window, GetParam().text));
  const int refreshes = window.refreshCount();

  driver::Click(window.lblButton(kLimpiar));
  EXPECT_EQ(window.txtCont.Text(), u"");
  EXPECT_EQ(window.Caption(), u"ZURUVAR | Nuevo");
  EXPECT_FALSE(window.lblContar.Visible());

  ASSERT_TRUE(WaitForCount(window));
  EXPECT_GT(window.refreshCount(), refreshes);
  EXPECT_TRUE(ShowsText(window, u""));
}

// "Limpiar" is an edit the user can take back: Ctrl+Z brings the text back
// unit for unit, Ctrl+Y empties it again, and the title and count follow each.
TEST_P(LimpiarTest, CtrlZBringsTheTextBackAndCtrlYClearsItAgain) {
  const std::u16string& text = GetParam().text;
  const std::u16string title =
      text.empty() ? u"ZURUVAR | Nuevo" : mainwin::kTitlePrefix + text.substr(0, text.find(u'\r'));
  frmEstand& window = OpenWindow();
  window.txtCont.setText(text);
  ASSERT_TRUE(WaitForCount(window));
  driver::Click(window.lblButton(kLimpiar));
  ASSERT_TRUE(WaitForCount(window));

  driver::TypeKey(window.txtCont, driver::Key::Z, platform::ShiftMask::Ctrl);
  EXPECT_EQ(window.txtCont.Text(), text);
  EXPECT_EQ(window.Caption(), title);
  ASSERT_TRUE(WaitForCount(window));
  EXPECT_TRUE(ShowsText(window, text));

  driver::TypeKey(window.txtCont, driver::Key::Y, platform::ShiftMask::Ctrl);
  EXPECT_EQ(window.txtCont.Text(), u"");
  EXPECT_EQ(window.Caption(), u"ZURUVAR | Nuevo");
  ASSERT_TRUE(WaitForCount(window));
  EXPECT_TRUE(ShowsText(window, u""));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LimpiarTest,
    ::testing::Values(ClearCase{"empty", u""}, ClearCase{"one_line", u"una línea"},
                      ClearCase{"starts_with_a_line_break", u"\r\nsegunda"},
                      ClearCase{"above_the_notice_limit", std::u16string(2001, u'a')},
                      ClearCase{"above_the_detail_limit", std::u16string(12000, u'ñ')}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines of the About box's texts, each trimmed.
std::vector<std::u16string> LinesOf(const driver::ModalBox& box) {
  std::vector<std::u16string> lines;
  for (std::u16string_view text : box.texts) {
    for (std::size_t start = 0; start <= text.size();) {
      const std::size_t end = std::min(text.find(u'\n', start), text.size());
      std::u16string_view line = text.substr(start, end - start);
      while (!line.empty() && (line.front() == u' ' || line.front() == u'\r'))
        line.remove_prefix(1);
      while (!line.empty() && (line.back() == u' ' || line.back() == u'\r')) line.remove_suffix(1);
      lines.emplace_back(line);
      start = end + 1;
    }
  }
  return lines;
}

bool Holds(const std::vector<std::u16string>& lines, std::u16string_view line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(ToolbarTest, AcercaShowsTheVersionModalToItsWindowAndReturnsWhenClosed) {
  frmEstand& owner = OpenWindow();
  frmEstand& other = OpenWindow();
  bool clickReturned = false;
  bool sawTheBox = false;

  // Runs inside the About box's own loop, while the click is still running.
  driver::RunSoon([&] {
    std::optional<driver::ModalBox> box;
    ASSERT_TRUE(driver::WaitUntil([&] { return (box = driver::OpenModalBox()).has_value(); }));
    sawTheBox = true;
    EXPECT_FALSE(clickReturned);
    EXPECT_EQ(box->owner, &owner) << "not modal to its window";
    EXPECT_EQ(box->title, u"Acerca de Zuruvar");
    const std::vector<std::u16string> lines = LinesOf(*box);
    std::u16string shown;
    for (const std::u16string& line : lines) shown += line + u"|";
    EXPECT_TRUE(Holds(lines, u"Zudeviv's Programs")) << driver::Describe(shown);
    EXPECT_TRUE(Holds(lines, u"Zuruvar: Versión 3.1")) << driver::Describe(shown);
    EXPECT_EQ(box->defaultButton, u"Aceptar");

    // The other window keeps counting meanwhile.
    TypeAndCount(other, u"sigo contando");
    EXPECT_TRUE(ShowsText(other, u"sigo contando"));
    EXPECT_TRUE(driver::PressDefaultButton());
  });

  driver::Click(owner.lblButton(kAcerca));
  clickReturned = true;
  EXPECT_TRUE(sawTheBox);
  EXPECT_FALSE(driver::OpenModalBox().has_value());
  EXPECT_EQ(owner.lblButton(kAcerca).BackStyle(), Back::Transparent);
  EXPECT_TRUE(ShowsText(owner, u""));
}

struct MouseCase {
  const char* name;
  MouseButton button;
};

void PrintTo(const MouseCase& row, std::ostream* out) {
  *out << row.name;
}

class PressedLookTest : public ToolbarTest, public ::testing::WithParamInterface<MouseCase> {};

// A press makes the button opaque and runs no command; the release makes it
// transparent again, whatever the platform's click then does.
TEST_P(PressedLookTest, HoldingAnyMouseButtonLooksPressedAndRunsNothing) {
  const MouseButton button = GetParam().button;
  frmEstand& window = OpenWindow();
  TypeAndCount(window, u"abc");
  ModalBoxCloser closer;

  for (int index : {kPlus, kLimpiar, kAcerca}) {
    SCOPED_TRACE(index);
    platform::Label& label = window.lblButton(index);
    const std::size_t windows = MainWindows().size();
    const std::u16string text = window.txtCont.Text();

    driver::Press(label, button);
    EXPECT_EQ(label.BackStyle(), Back::Opaque);
    EXPECT_EQ(MainWindows().size(), windows);
    EXPECT_EQ(window.txtCont.Text(), text);
    EXPECT_EQ(closer.closed(), 0);
    for (int rest : {kPlus, kLimpiar, kAcerca}) {
      if (rest != index) {
        EXPECT_EQ(window.lblButton(rest).BackStyle(), Back::Transparent);
      }
    }

    driver::Release(label, button);
    EXPECT_EQ(label.BackStyle(), Back::Transparent);
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, PressedLookTest,
                         ::testing::Values(MouseCase{"left", MouseButton::Left},
                                           MouseCase{"right", MouseButton::Right},
                                           MouseCase{"middle", MouseButton::Middle}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
