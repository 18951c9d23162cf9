// The About box: modal to its owner, with the title, texts, icon and button
// it is given; other windows keep working while it is open, and it returns
// when closed, also when its owner goes meanwhile. The ANSI conversions it
// takes its texts in.
#include "platform/about_box.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <span>

#include "gui_test.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/timer.h"

namespace {

using platform::FromAnsi;
using platform::ToAnsi;

// A one-image icon made here: a red square as PNG bytes.
const platform::IconSet& RedIcon() {
  static const QByteArray png = [] {
    QImage square(32, 32, QImage::Format_RGB32);
    square.fill(qRgb(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "PNG");
    return bytes;
  }();
  static const platform::IconSet icon(
      {std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(png.constData()),
                                     static_cast<std::size_t>(png.size()))});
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

QDialog* OpenBox(const platform::Form& owner) {
  return testsupport::widgetOf(owner)->findChild<QDialog*>(QStringLiteral("aboutBox"));
}

// Runs `whileOpen` once the box shows, from inside its loop.
void WhenOpen(const platform::Form& owner, std::function<void(QDialog&)> whileOpen) {
  QTimer::singleShot(0, [&owner, whileOpen = std::move(whileOpen)] {
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return OpenBox(owner) && OpenBox(owner)->isVisible(); }));
    whileOpen(*OpenBox(owner));
  });
}

class AboutBoxTest : public testing::Test {
 protected:
  void TearDown() override {
    for (platform::Form* form : platform::Forms()) form->Unload();
    EXPECT_TRUE(testsupport::waitForUnloadedForms());
  }
  Owner& owner = platform::NewForm<Owner>();
  Owner& other = platform::NewForm<Owner>();
};

TEST_F(AboutBoxTest, ShowsItsTextsModalToItsOwnerWhileOtherWindowsGoOn) {
  owner.Show();
  other.Show();
  QStringList texts;
  QString title;
  QString button;
  QRgb iconColour = 0;
  bool modalToOwner = false;
  int otherTicksWhileOpen = 0;
  WhenOpen(owner, [&](QDialog& box) {
    title = box.windowTitle();
    for (QLabel* label : box.findChildren<QLabel*>())
      if (!label->text().isEmpty()) texts << label->text();
    button = box.findChild<QPushButton*>()->text();
    for (QLabel* label : box.findChildren<QLabel*>())
      if (!label->pixmap().isNull()) iconColour = label->pixmap().toImage().pixel(5, 5);
    modalToOwner = box.windowModality() == Qt::WindowModal &&
                   box.parentWidget() == testsupport::widgetOf(owner);
    const int before = other.ticks;
    testsupport::waitUntil([&] { return other.ticks > before + 2; }, 2000);
    otherTicksWhileOpen = other.ticks - before;
    EXPECT_FALSE(owner.returned);
    box.findChild<QPushButton*>()->click();
  });
  testsupport::click(owner.button);
  EXPECT_TRUE(owner.returned);
  EXPECT_EQ(title.toStdString(), "Acerca de Zuruvar");
  EXPECT_EQ(texts, (QStringList{QStringLiteral("Zuruvar"),
                                QStringLiteral("Zudeviv's Programs\nZuruvar: Versión 3.1")}));
  EXPECT_EQ(button.toStdString(), "Aceptar");
  EXPECT_TRUE(modalToOwner);
  EXPECT_EQ(iconColour, qRgb(255, 0, 0)) << "the icon it was given is not shown";
  EXPECT_GT(otherTicksWhileOpen, 2) << "the other window's timer stood still";
}

TEST_F(AboutBoxTest, ReturnsWhenItsOwnerIsUnloadedMeanwhile) {
  owner.Show();
  other.Show();
  WhenOpen(owner, [&](QDialog&) { owner.Unload(); });
  testsupport::click(owner.button);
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
