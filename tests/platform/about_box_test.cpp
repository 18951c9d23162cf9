// The About box: modal to its owner, with the title, texts, icon and button
// it is given; other windows keep working while it is open, and it returns
// when closed, also when its owner goes meanwhile. The ANSI conversions it
// takes its texts in.
#include "platform/about_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "driver.h"
#include "form_fixture.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/timer.h"

namespace {

using platform::FromAnsi;
using platform::ToAnsi;

constexpr platform::Color kRed = platform::rgb(255, 0, 0);

// A one-image icon made here: a red square as PNG bytes.
const platform::IconSet& RedIcon() {
  static const std::vector<std::uint8_t> png =
      driver::PngOf({32, 32, std::vector<platform::Color>(32 * 32, kRed)});
  static const platform::IconSet icon({std::span<const std::uint8_t>(png)});
  return icon;
}

class Owner : public platform::Form {
 public:
  Owner() {
    setIcon(RedIcon());
    setClientSize(4500, 3000);
    button.Move(0, 0, 1500, 400);
    button.onClick = [this] {
      opened = true;
      platform::ShellAbout(hWnd(), ToAnsi(u"Zuruvar"),
                           ToAnsi(u"Zudeviv's Programs\r\nZuruvar: Versión 3.1"), Icon());
      returned = true;
    };
    tmr.setInterval(10);
    tmr.onTimer = [this] { ++ticks; };
  }
  platform::Label button{*this};
  platform::Timer tmr{*this};
  bool opened = false;
  bool returned = false;
  int ticks = 0;
};

// Runs `whileOpen` once the box shows, from inside its loop.
void WhenOpen(std::function<void(const driver::ModalBox&)> whileOpen) {
  driver::RunSoon([whileOpen = std::move(whileOpen)] {
    std::optional<driver::ModalBox> box;
    ASSERT_TRUE(driver::WaitUntil([&] { return (box = driver::OpenModalBox()).has_value(); }));
    whileOpen(*box);
  });
}

class AboutBoxTest : public driver::FormsTest {
 protected:
  Owner& owner = platform::NewForm<Owner>();
  Owner& other = platform::NewForm<Owner>();
};

TEST_F(AboutBoxTest, ShowsItsTextsModalToItsOwnerWhileOtherWindowsGoOn) {
  owner.Show();
  other.Show();
  driver::ModalBox shown;
  int otherTicksWhileOpen = 0;
  bool closed = false;
  WhenOpen([&](const driver::ModalBox& box) {
    shown = box;
    const int before = other.ticks;
    driver::WaitUntil([&] { return other.ticks > before + 2; }, 2000);
    otherTicksWhileOpen = other.ticks - before;
    EXPECT_FALSE(owner.returned);
    closed = driver::PressDefaultButton();
  });
  driver::Click(owner.button);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(owner.returned);
  EXPECT_EQ(shown.title, u"Acerca de Zuruvar");
  std::vector<std::u16string> ours = shown.texts;
  if (driver::TheWindowSystem().aboutBoxAddsLines) {
    // The shell's box adds lines of its own (the system's name) after ours.
    ours.resize(std::min<std::size_t>(ours.size(), 2));
  }
  EXPECT_EQ(ours,
            (std::vector<std::u16string>{u"Zuruvar", u"Zudeviv's Programs\nZuruvar: Versión 3.1"}));
  EXPECT_EQ(shown.defaultButton, u"Aceptar");
  EXPECT_EQ(shown.owner, &owner) << "not modal to its owner";
  EXPECT_GT(otherTicksWhileOpen, 2) << "the other window's timer stood still";
  ASSERT_GT(shown.icon.width, 5) << "no icon shows";
  // The backend hands the PNG to the system as it is; Wine's decoder swaps
  // red and blue in an RGB PNG (not in an RGBA one, like the program's own).
  const platform::Color red =
      driver::TheWindowSystem().iconSwapsRedAndBlue ? platform::rgb(0, 0, 255) : kRed;
  EXPECT_EQ(shown.icon.at(5, 5), red) << "the icon it was given is not shown";
}

TEST_F(AboutBoxTest, ReturnsWhenItsOwnerIsUnloadedMeanwhile) {
  owner.Show();
  other.Show();
  WhenOpen([&](const driver::ModalBox&) { owner.Unload(); });
  driver::Click(owner.button);
  EXPECT_TRUE(owner.returned) << "the handler did not carry on";
  EXPECT_EQ(platform::Forms(), (std::vector<platform::Form*>{&other}));
}

TEST(Ansi, WindowsCodePage1252BothWays) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string bytes;
  };
  const Case cases[] = {
      {"ascii", u"Zuruvar 3.1", "Zuruvar 3.1"},
      {"latin-1 accents", u"Versión ñ Ü", "Versi\xF3n \xF1 \xDC"},
      {"the euro and quotes from 0x80 up", u"€ “x” …", "\x80 \x93x\x94 \x85"},
      {"no-break space", u"a\u00A0b",
       "a\xA0"
       "b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToAnsi(c.text), c.bytes) << c.name;
    EXPECT_EQ(FromAnsi(c.bytes), c.text) << c.name;
  }
}

TEST(Ansi, WhatThePageLacksBecomesAQuestionMark) {
  EXPECT_EQ(ToAnsi(u"Ωx"), "?x");
  EXPECT_EQ(ToAnsi(u"\U0001F600"), "??") << "each code unit of a pair";
  EXPECT_EQ(ToAnsi(std::u16string(1, 0xD800)), "?");
  EXPECT_EQ(FromAnsi("\x81\x8D"), std::u16string(u"\u0081\u008D")) << "unused bytes";
}

}  // namespace
