// Undo steps beside a bare QPlainTextEdit: the same keys typed into both, then
// Undo pressed until nothing is left, must give the same text after each
// press. (One difference is ours on purpose and not here: a cursor move ends
// a run of typing or deletion, where QPlainTextEdit joins a run that comes
// back to where it stopped.)
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/qt/text_view.h"
#include "platform/text_box.h"
#include "qt/driver_qt.h"

namespace {

using platform::backend::TextView;

class BoxForm : public platform::Form {
 public:
  BoxForm() {
    setClientSize(6000, 4000);
    txt.Move(0, 0, 6000, 4000);
    txt.setMultiLine(true);
  }
  platform::TextBox txt{*this};
};

struct StepsCase {
  const char* name;
  std::function<void(QWidget*)> keys;
};

void Keys(QWidget* widget, Qt::Key key, int times, Qt::KeyboardModifiers modifiers = {}) {
  for (int time = 0; time < times; ++time) QTest::keyClick(widget, key, modifiers);
}

QString TextOf(QWidget* widget) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) return plain->toPlainText();
  const platform::text::TextBuffer& text = qobject_cast<TextView*>(widget)->editing().text();
  const std::u16string units = text.slice(0, text.size());
  return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

// The text after the keys, then after each Undo until it changes nothing.
std::vector<QString> UndoneTexts(QWidget* widget, const StepsCase& c) {
  c.keys(widget);
  std::vector<QString> texts = {TextOf(widget)};
  for (int press = 0; press < 12; ++press) {
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    if (TextOf(widget) == texts.back()) break;
    texts.push_back(TextOf(widget));
  }
  return texts;
}

TEST(UndoStepsQtTest, EachUndoTakesBackWhatQPlainTextEditTakesBack) {
  const std::vector<StepsCase> cases = {
      {"typing across a break",
       [](QWidget* w) {
         QTest::keyClicks(w, "uno");
         QTest::keyClick(w, Qt::Key_Return);
         QTest::keyClicks(w, "Hola mundo cruel");
       }},
      {"a run of BackSpaces",
       [](QWidget* w) {
         QTest::keyClicks(w, "abcdefgh");
         Keys(w, Qt::Key_Backspace, 3);
       }},
      {"a run of Deletes",
       [](QWidget* w) {
         QTest::keyClicks(w, "abcdefgh");
         QTest::keyClick(w, Qt::Key_Home);
         Keys(w, Qt::Key_Delete, 3);
       }},
      {"BackSpaces, typing, a BackSpace",
       [](QWidget* w) {
         QTest::keyClicks(w, "abcdefgh");
         Keys(w, Qt::Key_Backspace, 2);
         QTest::keyClicks(w, "xy");
         Keys(w, Qt::Key_Backspace, 1);
       }},
      {"a BackSpace, then a word",
       [](QWidget* w) {
         QTest::keyClicks(w, "ab cd");
         Keys(w, Qt::Key_Backspace, 1);
         Keys(w, Qt::Key_Backspace, 1, Qt::ControlModifier);
       }},
      {"typing over a selection",
       [](QWidget* w) {
         QTest::keyClicks(w, "hola mundo");
         Keys(w, Qt::Key_Left, 5, Qt::ShiftModifier);
         QTest::keyClicks(w, "gente");
       }},
  };
  for (const StepsCase& c : cases) {
    QPlainTextEdit reference;
    reference.show();
    BoxForm& form = platform::NewForm<BoxForm>();
    form.Show();
    QWidget* ours = driver::qt::WidgetOf(form.txt);
    EXPECT_EQ(UndoneTexts(ours, c), UndoneTexts(&reference, c)) << c.name;
    form.Unload();
    driver::RunEventsFor(10);
  }
}

}  // namespace
