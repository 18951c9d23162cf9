// On a real display, the desktop's PRIMARY selection, which Qt's offscreen
// platform does not have: what is selected in the box is offered there (read
// from the box when asked), and a middle click pastes it where it is.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>

#include "driver.h"
#include "platform/form.h"
#include "platform/qt/text_view.h"
#include "platform/text_box.h"
#include "qt/driver_qt.h"

namespace {

class BoxForm : public platform::Form {
 public:
  BoxForm() {
    setClientSize(6000, 3000);
    txt.Move(0, 0, 6000, 1500);
    other.Move(0, 1500, 6000, 1500);
  }
  platform::TextBox txt{*this};
  platform::TextBox other{*this};
};

class TextViewX11Test : public testing::Test {
 protected:
  void SetUp() override { form.Show(); }
  void TearDown() override {
    form.Unload();
    EXPECT_TRUE(driver::WaitForUnloadedForms());
  }
  void middleClick(QPointF at) {
    QWidget* viewport = view.viewport();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::MiddleButton,
                        type == QEvent::MouseButtonPress ? Qt::MiddleButton : Qt::NoButton,
                        Qt::NoModifier);
      QCoreApplication::sendEvent(viewport, &event);
    }
  }
  static QString Primary() { return QGuiApplication::clipboard()->text(QClipboard::Selection); }

  BoxForm& form = platform::NewForm<BoxForm>();
  platform::TextBox& txt = form.txt;
  platform::backend::TextView& view =
      *qobject_cast<platform::backend::TextView*>(driver::qt::WidgetOf(txt));
};

TEST_F(TextViewX11Test, TheSelectionIsThePrimaryAndAMiddleClickPastesIt) {
  ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());
  txt.setText(u"uno dos");
  driver::TypeKey(txt, driver::Key::End, platform::ShiftMask::Ctrl);
  driver::TypeKey(txt, driver::Key::Left, platform::ShiftMask::Ctrl | platform::ShiftMask::Shift);
  EXPECT_TRUE(driver::WaitUntil([] { return Primary() == QStringLiteral("dos"); }, 5000))
      << Primary().toStdString();
  // Read when asked: a grown selection is what the desktop gets.
  driver::TypeKey(txt, driver::Key::Left, platform::ShiftMask::Ctrl | platform::ShiftMask::Shift);
  EXPECT_EQ(Primary(), QStringLiteral("uno dos"));
  // Collapsed by a move it stays; given up once the text changes.
  driver::TypeKey(txt, driver::Key::End);
  EXPECT_EQ(Primary(), QStringLiteral("uno dos"));
  driver::TypeText(txt, u"!");
  EXPECT_EQ(Primary(), QString());
  txt.setText(u"uno dos");

  // Another program's selection, pasted at the start of the box.
  QGuiApplication::clipboard()->setText(QStringLiteral("tres "), QClipboard::Selection);
  ASSERT_TRUE(driver::WaitUntil([] { return Primary() == QStringLiteral("tres "); }, 5000));
  middleClick(QPointF(1, view.lineHeight() / 2));
  EXPECT_EQ(txt.Text(), u"tres uno dos");
  // The clipboard itself is not touched by either.
  EXPECT_NE(QGuiApplication::clipboard()->text(), QStringLiteral("tres "));
}

TEST_F(TextViewX11Test, EachBoxOffersItsOwnSelection) {
  txt.setText(u"uno dos");
  form.other.setText(u"tres cuatro");
  driver::TypeKey(txt, driver::Key::End, platform::ShiftMask::Shift);
  ASSERT_TRUE(driver::WaitUntil([] { return Primary() == QStringLiteral("uno dos"); }, 5000));
  driver::TypeKey(form.other, driver::Key::Right,
                  platform::ShiftMask::Ctrl | platform::ShiftMask::Shift);
  EXPECT_EQ(Primary(), QStringLiteral("tres "));
  driver::TypeKey(txt, driver::Key::Left, platform::ShiftMask::Shift);
  EXPECT_EQ(Primary(), QStringLiteral("uno do"));
}

}  // namespace
