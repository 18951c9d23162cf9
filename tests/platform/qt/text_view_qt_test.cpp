// The text box's own view, driven as a user drives it: editing a long line in
// its middle, selecting and copying across wrapped lines through the real
// clipboard, undoing a huge paste, wrapping at blanks after a long unbroken
// line came and went, the keys that move and select, the right-click menu,
// what screen readers read, and a box that paints nothing while idle.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QLibraryInfo>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTranslator>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/qt/text_view.h"
#include "platform/text_box.h"
#include "qt/driver_qt.h"

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  // The counter is an event filter, which Qt drops when the counter is destroyed, so it can live
  // on a test's stack while the widget lives on.
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // False lets the event go on to the widget, which still paints as usual.
    return false;
  }
};

using driver::Describe;
using driver::qt::PressKey;
using platform::backend::TextView;

class BoxForm : public platform::Form {
 public:
  // The client area is 400 pixels wide and the box fills it. Its line and scroll bar settings stay
  // at their defaults, under which the tests below expect text to wrap.
  BoxForm() {
    setClientSize(6000, 4000);
    txt.Move(0, 0, 6000, 4000);
    txt.setFont({u"Calibri", 14.25f, false});
  }
  platform::TextBox txt{*this};
};

// Each test gets a new form. The members are initialized in the order they are declared, so form
// has to come before txt, and txt before view.
class TextViewTest : public testing::Test {
 protected:
  void SetUp() override { form.Show(); }
  // Events run once more after the unload, so that what it left queued is handled before the next
  // test shows its own form.
  void TearDown() override {
    form.Unload();
    driver::RunEventsFor(10);
  }
  BoxForm& form = platform::NewForm<BoxForm>();
  platform::TextBox& txt = form.txt;
  // The cast gives null for any other class, so these tests rely on the box's widget being the
  // TextView itself and not a frame around it.
  TextView& view = *qobject_cast<TextView*>(driver::qt::WidgetOf(txt));
};

// Repeats a word group of 16 units until there are at least `units`, so the length is rounded up
// to a multiple of 16: Words(10) has 16 units, Words(200000) exactly 200000. The no-break space
// and the accented letters are there to show a change of any unit, and the blank at the end gives
// each group a place to wrap.
std::u16string Words(std::size_t units) {
  const std::u16string word = u"palabra cañón\u00A0ñ ";
  std::u16string text;
  while (text.size() < units) text += word;
  return text;
}

// Copies the units with their count, so the result outlives the QString and does not end early at
// a zero unit.
std::u16string Clipboard() {
  const QString text = QGuiApplication::clipboard()->text();
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}

// Every screen line of the first line of text but its last ends in a blank.
::testing::AssertionResult WrapsAtBlanks(TextView& view) {
  // The text needs a line break, since the first one marks the end of the paragraph that is
  // checked. The buffer holds breaks as a single LF, whatever the box's Text() gives.
  const platform::text::TextBuffer& text = view.editing().text();
  platform::text::TextLayout& layout = view.layout();
  const std::size_t paragraphEnd = text.find(u'\n', 0);
  const std::size_t last = layout.lineOf(paragraphEnd);
  // At least three screen lines are asked for, so that the loop below has two or more line ends to
  // check. The last line is left out because it ends at the break, not at a blank.
  if (last < 2) return ::testing::AssertionFailure() << "the text does not wrap";
  for (std::size_t line = 0; line < last; ++line) {
    const std::size_t end = layout.lineEnd(line);
    if (text.at(end - 1) != u' ')
      return ::testing::AssertionFailure() << "screen line " << line << " ends at " << end;
  }
  return ::testing::AssertionSuccess();
}

// The text has no breaks, so a cursor position in the view is also an index into the string, and
// the expected text can be built with a plain insert.
TEST_F(TextViewTest, ALongLineEditedInItsMiddleKeepsEveryUnit) {
  const std::u16string text = Words(200000);
  txt.setText(text);
  QScrollBar& bar = *view.verticalScrollBar();
  // Scrolled halfway, a click lands far from both ends; the two asserts make sure of that before
  // anything is typed.
  bar.setValue(bar.maximum() / 2);
  driver::qt::Click(view.viewport());
  const std::size_t at = view.editing().cursor();
  ASSERT_GT(at, 50000u);
  ASSERT_LT(at, 150000u);
  driver::TypeText(txt, u"XY\U0001F600Z");
  // The first backspace takes the Z and the second takes both units of the emoji, which leaves
  // "XY" of the five units typed.
  PressKey(txt, Qt::Key_Backspace);
  PressKey(txt, Qt::Key_Backspace);
  std::u16string expected = text;
  expected.insert(at, u"XY");
  // Compared inside EXPECT_TRUE so that a failure does not print two texts of 200000 units.
  EXPECT_TRUE(txt.Text() == expected) << "the text differs";
  EXPECT_EQ(txt.TextLength(), expected.size());
}

// The line carries what a copy could easily alter: no-break spaces, a tab, a surrogate pair and a
// blank at its very end.
TEST_F(TextViewTest, CopyGivesTheSelectedUnitsExactlyWithLfBreaks) {
  const std::u16string line = Words(30000) + u"\tpar \U0001F600 á\u00A0";
  txt.setText(line + u"\r\nfin\r\n");
  PressKey(txt, Qt::Key_Home, Qt::ControlModifier);
  // Thirty rows down and then to the row's end cover only part of the 30000 units, so the
  // clipboard must hold a plain prefix of the line, with no break where a row merely wrapped.
  for (int i = 0; i < 30; ++i) PressKey(txt, Qt::Key_Down, Qt::ShiftModifier);
  PressKey(txt, Qt::Key_End, Qt::ShiftModifier);
  PressKey(txt, Qt::Key_C, Qt::ControlModifier);
  const std::size_t end = view.editing().cursor();
  ASSERT_GT(end, 1000u);
  EXPECT_TRUE(Clipboard() == line.substr(0, end)) << Describe(Clipboard().substr(0, 80));
  // Plain text is the one format offered, with no rich text beside it.
  EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});

  // Selecting everything takes in the real breaks, which the box gives as CR LF and the clipboard
  // gets as LF.
  PressKey(txt, Qt::Key_A, Qt::ControlModifier);
  PressKey(txt, Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_TRUE(Clipboard() == line + u"\nfin\n") << Describe(Clipboard().substr(0, 80));
}

// The paste has to be one undo step, however long it is. Control Y and control shift Z must both
// redo it, which is why it is undone twice.
TEST_F(TextViewTest, UndoAfterPastingOneLongLineRestoresTheText) {
  txt.setText(u"antes\r\n");
  PressKey(txt, Qt::Key_End, Qt::ControlModifier);
  const std::u16string pasted = Words(1000000);
  driver::Paste(txt, pasted);
  // "antes" and its CR LF count 7 units: TextLength counts a break as two.
  ASSERT_EQ(txt.TextLength(), 7 + pasted.size());
  PressKey(txt, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(txt.Text(), u"antes\r\n");
  PressKey(txt, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(txt.Text() == u"antes\r\n" + pasted);
  PressKey(txt, Qt::Key_Z, Qt::ControlModifier);
  PressKey(txt, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(txt.Text() == u"antes\r\n" + pasted);
}

// Each edit starts with an empty box. It must leave no "q" behind and end its text with a break,
// which WrapsAtBlanks looks for.
struct LongRunCase {
  const char* name;
  std::function<void(platform::TextBox&)> edit;
};

TEST_F(TextViewTest, WrapsAtBlanksAfterALongUnbrokenLineCameAndWent) {
  // With no blank in it the run can only be broken in mid-word. The word group has no "q", so
  // finding none afterwards proves that the whole run is gone.
  const std::u16string run(20000, u'q');
  const std::u16string words = Words(3000);
  const std::vector<LongRunCase> cases = {
      {"pasted, all deleted, words pasted",
       [&](platform::TextBox& box) {
         driver::Paste(box, run);
         PressKey(box, Qt::Key_A, Qt::ControlModifier);
         PressKey(box, Qt::Key_Delete);
         driver::Paste(box, words + u"\r\n");
       }},
      {"pasted, deleted as a word, words typed",
       [&](platform::TextBox& box) {
         driver::Paste(box, run);
         // The run counts as a single word, so one control backspace removes its 20000 units.
         PressKey(box, Qt::Key_Backspace, Qt::ControlModifier);
         driver::TypeText(box, words.substr(0, 600) + u"\r\n");
       }},
      {"words typed after it, then it deleted",
       [&](platform::TextBox& box) {
         driver::Paste(box, run);
         driver::TypeText(box, u" " + words.substr(0, 600) + u"\r\n");
         PressKey(box, Qt::Key_Home, Qt::ControlModifier);
         PressKey(box, Qt::Key_Delete, Qt::ControlModifier);
       }},
  };
  for (const LongRunCase& c : cases) {
    txt.setText(u"");
    c.edit(txt);
    EXPECT_EQ(txt.Text().find(u'q'), std::u16string::npos) << c.name;
    EXPECT_TRUE(WrapsAtBlanks(view)) << c.name;
  }
}

// Two lines of text must stay two screen lines in both kinds of box. The single-line box keeps the
// break in its text as well, so the count is 2 there too.
TEST_F(TextViewTest, ASidewaysScrollingOrSingleLineBoxDoesNotWrap) {
  const std::u16string line = Words(5000);
  for (const bool sideways : {true, false}) {
    txt.setMultiLine(sideways);
    txt.setScrollBars(sideways ? platform::Scroll::Both : platform::Scroll::None);
    txt.setText(line + u"\r\n" + line);
    EXPECT_EQ(view.layout().lineCount(), 2u) << sideways;
    EXPECT_EQ(view.verticalScrollBar()->isVisibleTo(&view), sideways);
    EXPECT_EQ(view.horizontalScrollBar()->isVisibleTo(&view), sideways);
    PressKey(txt, Qt::Key_End);
    // The view follows the cursor sideways even in the single-line box, whose scroll bars are
    // hidden but still hold the offset.
    EXPECT_GT(view.horizontalScrollBar()->value(), 1000) << sideways;
    PressKey(txt, Qt::Key_Home);
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0) << sideways;
  }
  // The text is not set again: changing these properties has to be enough to lay out the same two
  // lines wrapped.
  txt.setMultiLine(true);
  txt.setScrollBars(platform::Scroll::Vertical);
  EXPECT_GT(view.layout().lineCount(), 100u);
}

struct EditCase {
  const char* name;
  std::u16string text;
  // Counted in UTF-16 units, so a cursor after "a" and an emoji stands at 3.
  std::size_t cursor;
  std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
  std::u16string after;
  std::u16string clipboard;  // what the keys left there
};

// The clipboard is filled with "antes" before each case. Deleting must leave it there, cutting
// must replace it, and pasting must bring it into the text, so one pair of checks covers the
// three.
TEST_F(TextViewTest, KeysEditAndUseTheClipboard) {
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  const Qt::KeyboardModifiers control = Qt::ControlModifier;
  const std::vector<EditCase> cases = {
      {"tab inserts a tab", u"ab", 1, {{Qt::Key_Tab, none}}, u"a\tb", u"antes"},
      {"control backspace deletes a word",
       u"uno dos",
       7,
       {{Qt::Key_Backspace, control}},
       u"uno ",
       u"antes"},
      {"control delete deletes a word",
       u"uno dos",
       0,
       {{Qt::Key_Delete, control}},
       u"dos",
       u"antes"},
      {"backspace takes a pair whole",
       u"a\U0001F600",
       3,
       {{Qt::Key_Backspace, none}},
       u"a",
       u"antes"},
      {"control x cuts",
       u"uno dos",
       0,
       {{Qt::Key_Right, control | shift}, {Qt::Key_X, control}},
       u"dos",
       u"uno "},
      {"shift delete cuts",
       u"uno dos",
       7,
       {{Qt::Key_Left, control | shift}, {Qt::Key_Delete, shift}},
       u"uno ",
       u"dos"},
      {"shift insert pastes", u"uno", 3, {{Qt::Key_Insert, shift}}, u"unoantes", u"antes"},
      {"control v replaces the selection",
       u"uno dos",
       0,
       {{Qt::Key_End, shift}, {Qt::Key_V, control}},
       u"antes",
       u"antes"},
  };
  for (const EditCase& c : cases) {
    txt.setText(c.text);
    // Set after the text, because the position has to lie within the new text.
    view.setCursorPosition(c.cursor);
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    for (const auto& [key, modifiers] : c.keys) PressKey(txt, key, modifiers);
    EXPECT_EQ(txt.Text(), c.after) << c.name << ": " << Describe(txt.Text());
    EXPECT_EQ(Clipboard(), c.clipboard) << c.name;
  }
}

// The three events follow one another on the same text: "ab" stays while "n" is being composed,
// becomes "añb" on the commit, and "aéb" when the second commit replaces a unit.
TEST_F(TextViewTest, InputMethodsComposeAndCommit) {
  txt.setText(u"ab");
  view.setCursorPosition(1);
  QInputMethodEvent composing(QStringLiteral("n"), {});
  QCoreApplication::sendEvent(&view, &composing);
  EXPECT_EQ(txt.Text(), u"ab");  // what is being composed is not text yet
  // An event with no composition text ends the composition, so the "n" disappears and the commit
  // string alone goes in.
  QInputMethodEvent committed;
  committed.setCommitString(QStringLiteral("ñ"));
  QCoreApplication::sendEvent(&view, &committed);
  EXPECT_EQ(txt.Text(), u"añb");
  // A commit that replaces the unit before the cursor, as dead keys may.
  QInputMethodEvent replacing;
  // The range is relative to the cursor: with the cursor at 2, start -1 and length 1 name the "ñ"
  // at index 1. The cursor ends after the "é", at 2 again.
  replacing.setCommitString(QStringLiteral("é"), -1, 1);
  QCoreApplication::sendEvent(&view, &replacing);
  EXPECT_EQ(txt.Text(), u"aéb");
  EXPECT_EQ(view.inputMethodQuery(Qt::ImCursorRectangle).toRect(), view.cursorRect());
  EXPECT_EQ(view.inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("aéb"));
  EXPECT_EQ(view.inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
}

// Sends the event straight to the viewport, at a point given in its own coordinates. The left
// button is reported as held for each type, so a move sent between a press and a release counts as
// a drag.
void SendMouse(QWidget* viewport, QEvent::Type type, QPointF at, Qt::KeyboardModifiers modifiers) {
  QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, modifiers);
  QCoreApplication::sendEvent(viewport, &event);
}

TEST_F(TextViewTest, ClicksPlaceSelectAWordAndExtend) {
  txt.setText(u"hola");
  driver::qt::Click(view.viewport());  // below the text: to its end
  // "hola" has four units, so 4 is the position after its last letter.
  EXPECT_EQ(view.editing().cursor(), 4u);

  txt.setText(u"uno " + std::u16string(2000, u'x') + u" dos");
  // "uno " stands alone on the first screen line; the long word begins the second.
  SendMouse(view.viewport(), QEvent::MouseButtonDblClick, QPointF(80, view.lineHeight() * 1.5),
            Qt::NoModifier);
  // The word starts after the four units of "uno " and has 2000 units, so it ends at 2004, across
  // many screen lines. The blank after it is not selected.
  EXPECT_EQ(view.editing().selectionStart(), 4u);
  EXPECT_EQ(view.editing().selectionEnd(), 2004u);

  // Puts the cursor at 2008, the end of the text, and then scrolls back without moving it, so that
  // the shift click at the top left selects the whole text backwards.
  PressKey(txt, Qt::Key_End, Qt::ControlModifier);
  view.verticalScrollBar()->setValue(0);
  SendMouse(view.viewport(), QEvent::MouseButtonPress, QPointF(1, 5), Qt::ShiftModifier);
  EXPECT_EQ(view.editing().anchor(), 2008u);
  EXPECT_EQ(view.editing().cursor(), 0u);
  SendMouse(view.viewport(), QEvent::MouseButtonRelease, QPointF(1, 5), Qt::NoModifier);

  // A click on the selection (which a drag would have carried) puts the cursor there.
  SendMouse(view.viewport(), QEvent::MouseButtonPress, QPointF(1, 5), Qt::NoModifier);
  // The press alone must keep the selection, since it may be the start of dragging the text. Only
  // the release, with no move in between, clears it.
  EXPECT_TRUE(view.editing().hasSelection());
  SendMouse(view.viewport(), QEvent::MouseButtonRelease, QPointF(1, 5), Qt::NoModifier);
  EXPECT_FALSE(view.editing().hasSelection());
  EXPECT_EQ(view.editing().cursor(), 0u);

  // A drag selects from where it began to where the pointer is.
  SendMouse(view.viewport(), QEvent::MouseButtonPress, QPointF(1, 5), Qt::NoModifier);
  // Two and a half line heights down is the middle of the third screen line, and one pixel from
  // the left is its start, hence lineStart(2) below.
  SendMouse(view.viewport(), QEvent::MouseMove, QPointF(1, view.lineHeight() * 2.5),
            Qt::NoModifier);
  SendMouse(view.viewport(), QEvent::MouseButtonRelease, QPointF(1, view.lineHeight() * 2.5),
            Qt::NoModifier);
  EXPECT_EQ(view.editing().anchor(), 0u);
  EXPECT_EQ(view.editing().cursor(), view.layout().lineStart(2));
}

// An entry's text as Qt's own text controls word it, in the loaded language.
QString QtText(const char* source) {
  // The translators installed at the moment of the call decide the wording, so the expected texts
  // follow the language the test runs in. The "&" of the mnemonic stays in the text.
  return QCoreApplication::translate("QWidgetTextControl", source);
}

// An entry's text may carry its shortcut after a tab; the part before the tab is kept and
// separators are skipped.
QStringList EntryTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions())
    if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
  return texts;
}

// Triggers an entry that must be there, enabled.
::testing::AssertionResult Choose(const QMenu& menu, const char* source) {
  // Triggering a disabled action does nothing in Qt, so that case is reported as a failure of its
  // own instead of showing up later as an edit that did not happen.
  for (QAction* action : menu.actions()) {
    if (action->text().section(QLatin1Char('\t'), 0, 0) != QtText(source)) continue;
    if (!action->isEnabled()) return ::testing::AssertionFailure() << source << " is disabled";
    action->trigger();
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no " << source;
}

// An entry that is not there gives false as well, so a false answer means "disabled" only once the
// menu is known to have the entry.
bool Enabled(const QMenu& menu, const char* source) {
  for (const QAction* action : menu.actions())
    if (action->text().section(QLatin1Char('\t'), 0, 0) == QtText(source))
      return action->isEnabled();
  return false;
}

TEST_F(TextViewTest, TheContextMenuOffersTheEditsAndTheyAct) {
  const std::vector<const char*> sources = {"&Undo",  "&Redo",  "Cu&t",      "&Copy",
                                            "&Paste", "Delete", "Select All"};
  {
    // The caller owns the menu that createContextMenu returns.
    std::unique_ptr<QMenu> menu(view.createContextMenu());
    QStringList expected;
    for (const char* source : sources) expected << QtText(source);
    EXPECT_EQ(EntryTexts(*menu), expected);
    // Separators count among the actions: Undo and Redo are 0 and 1, a separator is 2, Cut is 3
    // and Copy is 4.
    EXPECT_EQ(menu->actions().at(4)->text(),
              QtText("&Copy") + "\t" +
                  QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
    // Paste is left out because it depends on what the clipboard holds, not on the box being
    // empty.
    for (const char* source : {"&Undo", "&Redo", "Cu&t", "&Copy", "Delete", "Select All"})
      EXPECT_FALSE(Enabled(*menu, source)) << source << " in an empty box";
  }
  txt.setText(u"uno dos");
  std::unique_ptr<QMenu> menu(view.createContextMenu());
  EXPECT_TRUE(Choose(*menu, "Select All"));
  // A new menu is made after an edit that changes what is possible: Copy and Delete need the
  // selection that Select All has just made, and Undo needs the deletion.
  menu.reset(view.createContextMenu());
  EXPECT_TRUE(Choose(*menu, "&Copy"));
  EXPECT_EQ(Clipboard(), u"uno dos");
  EXPECT_TRUE(Choose(*menu, "Delete"));
  EXPECT_EQ(txt.Text(), u"");
  menu.reset(view.createContextMenu());
  EXPECT_TRUE(Choose(*menu, "&Undo"));
  EXPECT_EQ(txt.Text(), u"uno dos");
  EXPECT_TRUE(Choose(*menu, "&Paste"));
  // The paste adds to the text, which shows that the undo left nothing selected; a selected "uno
  // dos" would have been replaced by its own copy.
  EXPECT_EQ(txt.Text(), u"uno dosuno dos");
}

// Needs Qt's own Spanish translation file in the translations directory of the Qt in use.
TEST_F(TextViewTest, TheContextMenuSpeaksTheLoadedTranslation) {
  QTranslator spanish;
  ASSERT_TRUE(spanish.load(QStringLiteral("qtbase_es"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
  QCoreApplication::installTranslator(&spanish);
  std::unique_ptr<QMenu> menu(view.createContextMenu());
  // Removed before the check, so that the translation does not reach other tests. The entries got
  // their texts when the menu was made and keep them.
  QCoreApplication::removeTranslator(&spanish);
  EXPECT_EQ(EntryTexts(*menu).first(), QStringLiteral("&Deshacer"));
}

TEST_F(TextViewTest, ScreenReadersReadRangesOfTheText) {
  txt.setText(u"uno dos\r\ntres");
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::EditableText);
  QAccessibleTextInterface* text = accessible->textInterface();
  ASSERT_NE(text, nullptr);
  // A break counts as one character here: 7 for "uno dos", 1 for the break and 4 for "tres".
  // Offset 8 is therefore the "t" of "tres", while in the box's Text() it is at 9.
  EXPECT_EQ(text->characterCount(), 12);
  EXPECT_EQ(text->text(4, 10), QStringLiteral("dos\ntr"));
  int start = 0;
  int end = 0;
  EXPECT_EQ(text->textAtOffset(5, QAccessible::WordBoundary, &start, &end), "dos");
  EXPECT_EQ(text->textAtOffset(9, QAccessible::LineBoundary, &start, &end), "tres");
  // A paragraph is read with the break that ends it; the last one has none.
  EXPECT_EQ(text->textAtOffset(2, QAccessible::ParagraphBoundary, &start, &end), "uno dos\n");
  EXPECT_EQ(text->textAtOffset(11, QAccessible::ParagraphBoundary, &start, &end), "tres");
  // An edit made through the accessibility interface must reach the box's own text.
  accessible->editableTextInterface()->insertText(0, QStringLiteral("¡"));
  EXPECT_EQ(txt.Text(), u"¡uno dos\r\ntres");
}

// The huge line makes needless painting costly and leaves the cursor far down, so the second half
// also covers a blink in a scrolled view.
TEST_F(TextViewTest, AnIdleBoxPaintsNothingAndABlinkPaintsOnlyTheCursor) {
  driver::Paste(txt, std::u16string(3000000, u'q'));
  // Layout may go on after the paste returns, and its progress may repaint, so counting starts
  // only when it is complete.
  ASSERT_TRUE(driver::WaitUntil([&] { return view.layout().complete(); }));
  // Another widget of the window takes the focus.
  QWidget other(driver::qt::WidgetOf(form));
  // Without a focus policy and focus of its own, this widget would not take the cursor, and its
  // blinking, away from the box.
  other.setFocusPolicy(Qt::StrongFocus);
  other.show();
  other.setFocus();
  ASSERT_TRUE(driver::WaitUntil([&] { return !view.hasFocus(); }));
  // Lets the paints caused by losing the focus happen before the counter is installed.
  driver::RunEventsFor(10);
  PaintCounter idle(view.viewport());
  // cursorFlashTime is a whole cycle of showing and hiding, so this waits for two of them.
  driver::RunEventsFor(QApplication::cursorFlashTime() * 2);
  EXPECT_EQ(idle.paints, 0);

  txt.SetFocus();
  ASSERT_TRUE(driver::WaitUntil([&] { return txt.HasFocus(); }));
  // The cursor where it stands at the end of the long line, scrolled to.
  ASSERT_GT(view.verticalScrollBar()->value(), 0);
  // Gaining the focus may paint more than the cursor; those paints go by before the regions are
  // recorded.
  driver::RunEventsFor(10);
  struct Regions : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent*>(event)->rect());
      return false;
    }
    std::vector<QRect> rects;
  } regions;
  view.viewport()->installEventFilter(&regions);
  // Two paints take in a change each way, the cursor appearing and disappearing, and each must
  // cover exactly the cursor's rectangle.
  ASSERT_TRUE(driver::WaitUntil([&] { return regions.rects.size() >= 2; }));
  for (const QRect& rect : regions.rects) EXPECT_EQ(rect, view.cursorRect());
}

}  // namespace

namespace {

// Position 3 in "ab", tab, "c" is just after the tab. Distances from position 0 are compared, so
// the margins of the two widgets drop out.
TEST_F(TextViewTest, TabStopsStandWhereQPlainTextEditPutsThem) {
  QPlainTextEdit plain;
  plain.setFont(view.font());
  plain.setPlainText(QStringLiteral("ab\tc"));
  plain.resize(600, 100);
  QTextCursor cursor = plain.textCursor();
  const auto plainX = [&](int at) {
    cursor.setPosition(at);
    return plain.cursorRect(cursor).x();
  };
  const int reference = plainX(3) - plainX(0);
  txt.setText(u"ab\tc");
  EXPECT_NEAR(view.layout().xOf(0, 3) - view.layout().xOf(0, 0), reference, 1.0);
  // Makes sure that the reference tab really jumps ahead, so that the comparison is not between
  // two runs of narrow characters.
  EXPECT_GT(reference, 40);
}

}  // namespace

namespace {

// A sentence is read with the blank after it, and a break ends one too: "Bien" starts at 16 and
// its break is at 20, so offset 22 is already in "otra".
TEST_F(TextViewTest, ScreenReadersReadSentencesFontsAndCharacterBoxes) {
  txt.setText(u"Hola. ¿Qué tal? Bien\r\notra");
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
  ASSERT_NE(accessible, nullptr);
  QAccessibleTextInterface* text = accessible->textInterface();
  int start = 0;
  int end = 0;
  EXPECT_EQ(text->textAtOffset(2, QAccessible::SentenceBoundary, &start, &end), "Hola. ");
  EXPECT_EQ(text->textAtOffset(8, QAccessible::SentenceBoundary, &start, &end), "¿Qué tal? ");
  EXPECT_EQ(text->textAtOffset(17, QAccessible::SentenceBoundary, &start, &end), "Bien\n");
  EXPECT_EQ(text->textAtOffset(22, QAccessible::SentenceBoundary, &start, &end), "otra");

  const QString attributes = text->attributes(3, &start, &end);
  // The box has one font and colour for its whole text, so the run of equal attributes around any
  // offset is the entire text.
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, text->characterCount());
  EXPECT_TRUE(attributes.contains(QStringLiteral("font-family:\"%1\"").arg(view.font().family())))
      << attributes.toStdString();
  EXPECT_TRUE(attributes.contains(QStringLiteral("font-size:14.25pt"))) << attributes.toStdString();
  EXPECT_TRUE(attributes.contains(QStringLiteral("color:rgb("))) << attributes.toStdString();

  // An "o" is narrower than the line is high, and no taller than the glyphs.
  const QRect o = text->characterRect(1);
  EXPECT_GT(o.width(), 1);
  EXPECT_LT(o.width(), view.lineHeight() / 2);
  EXPECT_LT(o.height(), view.lineHeight());
  // The box of a character has the height of the glyphs, rounded to whole pixels, and not that of
  // the line, which is higher.
  EXPECT_EQ(o.height(), std::lround(view.glyphHeight()));
}

}  // namespace

namespace {

TEST_F(TextViewTest, TextDroppedFromAnotherProgramGoesWhereThePointerIs) {
  txt.setText(u"uno dos");
  QMimeData data;
  data.setText(QStringLiteral("tres\n"));
  // Position 4 is just before "dos", and half a line height down is the middle of the first row.
  const QPointF at(view.layout().xOf(0, 4), view.lineHeight() / 2);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
  // Enter, move and drop are sent in the order in which Qt delivers a drag, each of them to be
  // accepted, without a real drag and its own event loop.
  QCoreApplication::sendEvent(view.viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDragMoveEvent over(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(view.viewport(), &over);
  EXPECT_TRUE(over.isAccepted());
  QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view.viewport(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  // The dropped LF becomes the box's CR LF in Text(), while the selection, read from the view's
  // editing state, still has the single LF.
  EXPECT_EQ(txt.Text(), u"uno tres\r\ndos");
  EXPECT_EQ(view.editing().selectedText(), u"tres\n") << "the dropped text is selected";

  // What holds no text is not taken.
  QMimeData image;
  image.setData(QStringLiteral("image/png"), QByteArray("x"));
  QDragEnterEvent refused(at.toPoint(), Qt::CopyAction, &image, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view.viewport(), &refused);
  EXPECT_FALSE(refused.isAccepted());
}

}  // namespace

namespace {

// Blanks at the end of a line do not wrap to a new one, so the caret after them could leave the
// view; it must stop at the right edge instead.
TEST_F(TextViewTest, BlanksTypedAtTheEndOfAFullLineKeepTheCaretInside) {
  const int width = view.viewport()->width();
  txt.setText(u"x");
  // The width of one "x", measured to find how many fill the row. In a view of 400 pixels with an
  // "x" of 8, 380 / 8 gives 47, and one more makes 48, or 384 pixels: past width - 20 but still on
  // the first row.
  const double x = view.layout().xOf(0, 1);
  txt.setText(std::u16string(static_cast<std::size_t>((width - 20) / x) + 1, u'x'));
  PressKey(txt, Qt::Key_End, Qt::ControlModifier);
  for (int i = 0; i < 10; ++i) PressKey(txt, Qt::Key_Space, Qt::NoModifier);
  EXPECT_EQ(view.layout().lineCount(), 1u) << "the blanks hang past the edge";
  EXPECT_GE(view.cursorRect().left(), width - 20);
  EXPECT_LT(view.cursorRect().right(), width);
}

}  // namespace

namespace {

// The paint events' regions a widget receives.
class PaintedRegions : public QObject {
 public:
  // Adds up the regions of the paint events as long as it lives, so a new one is made for each
  // edit to be measured.
  explicit PaintedRegions(QWidget* widget) { widget->installEventFilter(this); }
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

// What the window's backing store holds of the viewport: what was painted
// and shown, stale rows included, where a grab would paint all anew.
QImage Shown(QWidget* viewport) {
  QWidget* window = viewport->window();
  const QPoint at = viewport->mapTo(window, QPoint(0, 0));
  // Not every platform plugin can grab a window; the result is then null, which the caller checks.
  // The fixed format lets two images be compared by their pixels alone.
  return QGuiApplication::primaryScreen()
      ->grabWindow(window->winId(), at.x(), at.y(), viewport->width(), viewport->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

TEST_F(TextViewTest, AnEditRepaintsTheRowsItChangedAndLeavesNothingStale) {
  std::u16string text;
  // Each line has 32 units with its break, short enough for one row, so the third line of text is
  // also the third row on the screen.
  for (int line = 0; line < 60; ++line) text += u"renglón número " + Words(10) + u"\n";
  txt.setText(text);
  // A blink would add to the painted regions and could make the two images below differ.
  driver::HideTextCursor(txt);
  PressKey(txt, Qt::Key_Home, Qt::ControlModifier);
  PressKey(txt, Qt::Key_Down);
  PressKey(txt, Qt::Key_Down);
  PressKey(txt, Qt::Key_End);
  driver::RunEventsFor(10);
  // Rows stand a whole number of pixels apart, so the font's line spacing is rounded up.
  const int pitch = static_cast<int>(std::ceil(QFontMetricsF(view.font()).lineSpacing()));
  const QRect thirdRow(0, 2 * pitch, view.viewport()->width(), pitch);
  const QRect below = view.viewport()->rect().adjusted(0, 2 * pitch, 0, 0);
  {
    PaintedRegions key(view.viewport());
    driver::TypeText(txt, u"x");
    driver::RunEventsFor(10);
    EXPECT_FALSE(key.painted.isEmpty());
    const QRect painted = key.painted.boundingRect();
    // The union equals the row only if nothing was painted outside it; painting less than the
    // whole row is allowed.
    EXPECT_EQ(painted | thirdRow, thirdRow)
        << "a letter on the third row painted " << painted.y() << " to " << painted.bottom();
  }
  {
    PaintedRegions key(view.viewport());
    PressKey(txt, Qt::Key_Return);
    driver::RunEventsFor(10);
    const QRect painted = key.painted.boundingRect();
    // A break moves everything from its row down, so here the painted area must be exact: the
    // third row to the bottom of the view, and nothing above.
    EXPECT_EQ(painted, below) << "a break painted " << painted.y() << " to " << painted.bottom();
  }

  // Steps of every kind; then the screen is what a paint of everything draws.
  // In a paragraph turned round the marks after each word go to its left.
  std::u16string paragraph;
  // Sixteen times 13 units make 208, enough to wrap over several rows of this view.
  for (int word = 0; word < 16; ++word) paragraph += u"hola, mundo! ";
  // The steps build on one another, so their order matters: control Z undoes the text just typed,
  // control V pastes what control X cut, and the step before the Arabic letter moves back by the
  // paragraph's length, which needs the cursor at its end.
  const std::function<void()> steps[] = {
      [&] { driver::TypeText(txt, u"hola"); },
      [&] { PressKey(txt, Qt::Key_Up, Qt::ShiftModifier); },
      [&] { driver::TypeText(txt, u"reemplazo que envuelve " + Words(120)); },
      [&] { PressKey(txt, Qt::Key_Z, Qt::ControlModifier); },
      [&] { PressKey(txt, Qt::Key_Backspace); },
      [&] { PressKey(txt, Qt::Key_Down); },
      [&] { PressKey(txt, Qt::Key_Delete); },
      [&] { PressKey(txt, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier); },
      [&] { PressKey(txt, Qt::Key_X, Qt::ControlModifier); },
      [&] { PressKey(txt, Qt::Key_PageDown); },
      [&] { PressKey(txt, Qt::Key_V, Qt::ControlModifier); },
      // A wrapped paragraph turned round by an Arabic letter at its start:
      // every row of it, not only the one typed on.
      [&] {
        PressKey(txt, Qt::Key_Return);
        driver::TypeText(txt, paragraph);
      },
      [&] { view.setCursorPosition(view.editing().cursor() - paragraph.size()); },
      [&] { driver::TypeText(txt, u"\u0628"); },
      [&] { PressKey(txt, Qt::Key_Backspace); },
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    steps[i]();
    // Gives the paint events time to reach the screen before it is read.
    driver::RunEventsFor(10);
    const QImage shown = Shown(view.viewport());
    ASSERT_FALSE(shown.isNull());
    // The grab draws the viewport anew into an image of its own, so a row that the edit should
    // have repainted and did not shows up as a difference.
    EXPECT_TRUE(shown == view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32))
        << "stale pixels after step " << i;
  }
}

}  // namespace
