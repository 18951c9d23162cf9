// The Qt view beside Qt's own text layout, which QPlainTextEdit draws with:
// an Arabic word as wide in ink as QTextLayout draws it, a wrapped Hebrew
// paragraph right to left on every line, Devanagari, Arabic
// and kerned Latin paragraphs wrapped where QPlainTextEdit wraps them, emoji
// sequences drawn as one emoji from the colour emoji font, and an input
// method's text being composed drawn inline on every frame.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/qt/text_view.h"
#include "platform/text_box.h"
#include "qt/driver_qt.h"

namespace {

using platform::backend::TextView;

class ShapingForm : public platform::Form {
 public:
  ShapingForm() {
    setClientSize(7000, 3000);
    txt.Move(0, 0, 7000, 3000);
    txt.setMultiLine(true);
    txt.setScrollBars(platform::Scroll::Vertical);
    txt.setBorderStyle(platform::Border::None);
    txt.setBackColor(0xFFFFFF);
    txt.setForeColor(0x000000);
    txt.setFont({u"Calibri", 20});
  }
  platform::TextBox txt{*this};
};

class TextShapingQtTest : public testing::Test {
 protected:
  void SetUp() override { form.Show(); }
  void TearDown() override {
    form.Unload();
    driver::RunEventsFor(10);
  }
  QImage shown() {
    driver::RunEventsFor(20);
    return view.viewport()->grab().toImage();
  }
  ShapingForm& form = platform::NewForm<ShapingForm>();
  platform::TextBox& txt = form.txt;
  TextView& view = *qobject_cast<TextView*>(driver::qt::WidgetOf(txt));
};

QString QStringOf(std::u16string_view units) {
  return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

// The first and last columns with ink in the top `rows` rows, or {0, -1}.
std::pair<int, int> InkColumns(const QImage& image, int rows) {
  int first = image.width();
  int last = -1;
  for (int y = 0; y < std::min(rows, image.height()); ++y)
    for (int x = 0; x < image.width() - 40; ++x)
      if (qGreen(image.pixel(x, y)) < 160) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first <= last ? first : 0, last};
}

// `text` drawn by QTextLayout alone, black on white, in `font`.
QImage DrawnByQt(const QString& text, const QFont& font, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine().setLineWidth(size.width());
  layout.endLayout();
  QPainter painter(&image);
  painter.setPen(Qt::black);
  layout.draw(&painter, QPointF(0, 0));
  return image;
}

TEST_F(TextShapingQtTest, AnArabicWordIsAsWideAsQtDrawsIt) {
  for (const std::u16string word : {u"سلام", u"العربية", u"مرحبا بكم"}) {
    txt.setText(word);
    view.setCursorWidth(0);
    const QImage ours = shown();
    const QImage theirs = DrawnByQt(QStringOf(word), view.font(), ours.size());
    const auto [oursFirst, oursLast] = InkColumns(ours, static_cast<int>(view.lineHeight()));
    const auto [qtFirst, qtLast] = InkColumns(theirs, static_cast<int>(view.lineHeight()));
    ASSERT_GT(qtLast - qtFirst, 20) << "Qt draws the word";
    EXPECT_NEAR(oursLast - oursFirst, qtLast - qtFirst, 1) << driver::Describe(word);
  }
}

// The screen lines' starts of a paragraph in QPlainTextEdit, at a text width.
std::vector<std::size_t> QtLineStarts(const QString& text, const QFont& font, int width) {
  QPlainTextEdit edit;
  edit.setFrameShape(QFrame::NoFrame);
  edit.setFont(font);
  edit.document()->setDocumentMargin(0);
  edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit.resize(width + edit.verticalScrollBar()->sizeHint().width(), 400);
  edit.setPlainText(text);
  edit.show();
  driver::RunEventsFor(20);
  edit.document()->documentLayout()->documentSize();
  QTextLayout* layout = edit.document()->firstBlock().layout();
  std::vector<std::size_t> starts;
  for (int line = 0; line < layout->lineCount(); ++line)
    starts.push_back(static_cast<std::size_t>(layout->lineAt(line).textStart()));
  EXPECT_EQ(edit.viewport()->width(), width);
  return starts;
}

struct WrapCase {
  const char* name;
  std::u16string words;
};

TEST_F(TextShapingQtTest, ParagraphsWrapWhereQPlainTextEditWrapsThem) {
  const std::vector<WrapCase> cases = {
      {"devanagari", u"हिन्दी भाषा में लिखा गया यह पाठ क्षेत्रीय शब्दों से भरा है "},
      {"arabic", u"النص العربي المكتوب هنا يتصل حرفا بحرف "},
      {"kerned latin", u"AVATAR Tavern WAVE LT. Yoyo \"quoted\" "},
  };
  for (const WrapCase& c : cases) {
    std::u16string text;
    while (text.size() < 600) text += c.words;
    txt.setText(text);
    driver::RunEventsFor(20);
    platform::text::TextLayout& layout = view.layout();
    layout.layOutSome(SIZE_MAX);
    std::vector<std::size_t> ours;
    for (std::size_t line = 0; line < layout.lineCount(); ++line)
      ours.push_back(layout.lineStart(line));
    // Our lines end a pixel short of the viewport's width.
    const std::vector<std::size_t> theirs =
        QtLineStarts(QStringOf(text), view.font(), view.viewport()->width() - 1);
    EXPECT_EQ(ours, theirs) << c.name;
  }
}

// A right-to-left paragraph keeps its direction on every screen line, as a
// QPlainTextEdit block's lines do: a line that starts with a Latin word is
// still laid out right to left. Compared with QTextLayout given the whole
// paragraph, its lines cut where ours are: the cursor's place at every
// position of the line, and the line's ink.
TEST_F(TextShapingQtTest, AWrappedRightToLeftParagraphRunsRightToLeftOnEveryLine) {
  view.setCursorWidth(0);
  const std::u16string hebrew = u"שלום עולם גדול ";
  platform::text::TextLayout& layout = view.layout();
  // Latin words put further along until one of our lines after the first
  // starts with them.
  std::u16string text;
  std::size_t latinLine = 0;
  for (int words = 1; words < 40 && latinLine == 0; ++words) {
    text.clear();
    for (int word = 0; word < words; ++word) text += hebrew;
    const std::size_t latin = text.size();
    text += u"abc def ";
    for (int word = 0; word < 6; ++word) text += hebrew;
    txt.setText(text);
    layout.layOutSome(SIZE_MAX);
    for (std::size_t line = 1; line < layout.lineCount(); ++line)
      if (layout.lineStart(line) == latin) latinLine = line;
  }
  ASSERT_GT(latinLine, 0u) << "a line starts with the Latin words";

  QTextLayout theirs(QStringOf(text), view.font());
  QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
  option.setTextDirection(Qt::LayoutDirectionAuto);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  theirs.setTextOption(option);
  theirs.beginLayout();
  for (std::size_t line = 0; line < layout.lineCount(); ++line) {
    QTextLine cut = theirs.createLine();
    cut.setNumColumns(static_cast<int>(layout.lineEnd(line) - layout.lineStart(line)));
    cut.setPosition(QPointF(0, view.lineHeight() * static_cast<double>(line)));
  }
  theirs.endLayout();
  ASSERT_EQ(static_cast<std::size_t>(theirs.lineCount()), layout.lineCount());
  // Every position, the line's first too: where a line starts with a run
  // of the other direction, that position follows the line before it, at
  // the paragraph's side.
  for (const std::size_t line : {std::size_t{0}, latinLine}) {
    const QTextLine cut = theirs.lineAt(static_cast<int>(line));
    for (std::size_t at = layout.lineStart(line); at < layout.lineEnd(line); ++at)
      EXPECT_NEAR(layout.xOf(line, at), cut.cursorToX(static_cast<int>(at)), 1)
          << "line " << line << ", position " << at;
  }
  // The Latin words stand right of the Hebrew ones after them (the
  // paragraph's start is at the right), and the line keeps to the left edge
  // but for the room of the blank that ends it, which a right-to-left line
  // has at its left.
  // A click right of the line's right end lands where the cursor is drawn
  // at that end.
  const std::size_t clicked =
      layout.positionAt(latinLine, layout.xOf(latinLine, layout.lineStart(latinLine)) + 20);
  EXPECT_NEAR(layout.xOf(latinLine, clicked), layout.xOf(latinLine, layout.lineStart(latinLine)),
              10)
      << "clicked " << clicked;
  const double latinX = layout.xOf(latinLine, layout.lineStart(latinLine) + 1);
  const double hebrewX = layout.xOf(latinLine, layout.lineStart(latinLine) + 9);
  EXPECT_GT(latinX, hebrewX);
  const auto row = static_cast<int>(view.lineHeight());
  const QImage ours = shown();
  // The viewport alone: every column is text. The middle of the row: the
  // fallback fonts' tall letters of the lines around reach into its edges.
  int first = ours.width();
  int last = -1;
  const int top = row * static_cast<int>(latinLine);
  for (int y = top + row / 4; y < top + row * 3 / 4; ++y)
    for (int x = 0; x < ours.width(); ++x)
      if (qGreen(ours.pixel(x, y)) < 160) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  const double blank = layout.xOf(latinLine, layout.lineEnd(latinLine) - 1);
  EXPECT_GE(first, blank - 1);
  EXPECT_LE(first, blank + 3);
  // The line's right end is the end of "def" (an "f" reaches past its
  // advance).
  const double def = layout.xOf(latinLine, layout.lineStart(latinLine) + 6);
  EXPECT_GE(last, def - 2);
  EXPECT_LE(last, def + 8);
}

// Emoji sequences that are one emoji: as wide in ink as one, never as two or
// more side by side.
TEST_F(TextShapingQtTest, AnEmojiSequenceIsDrawnAsOneEmoji) {
  view.setCursorWidth(0);
  const auto row = static_cast<int>(view.lineHeight());
  txt.setText(u"\U0001F469");
  const auto [singleFirst, singleLast] = InkColumns(shown(), row);
  const int one = singleLast - singleFirst + 1;
  ASSERT_GT(one, 5) << "an emoji font draws the woman";
  const std::vector<std::pair<const char*, std::u16string>> cases = {
      {"family of four", u"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"},
      {"flag", u"\U0001F1EA\U0001F1F8"},
      {"thumbs up, skin tone", u"\U0001F44D\U0001F3FD"},
  };
  for (const auto& [name, text] : cases) {
    txt.setText(text);
    const auto [first, last] = InkColumns(shown(), row);
    EXPECT_GT(last - first + 1, one / 2) << name;
    EXPECT_LT(last - first + 1, one * 3 / 2) << name;
  }
}

// An input method's composition: the text being composed with its cursor.
void Compose(QWidget& view, const QString& preedit, int cursor) {
  QList<QInputMethodEvent::Attribute> attributes{
      {QInputMethodEvent::Cursor, cursor, 1, QVariant()}};
  QInputMethodEvent event(preedit, attributes);
  QCoreApplication::sendEvent(&view, &event);
}

TEST_F(TextShapingQtTest, TheTextBeingComposedShowsInlineOnEveryFrame) {
  view.setFocus();
  view.setCursorWidth(0);
  txt.setText(u"ab cd");
  const QImage before = shown();
  // What the composition must look like, but for its underline: typed in.
  txt.setText(u"ab한국 cd");
  const QImage typed = shown();
  txt.setText(u"ab cd");
  view.setCursorWidth(1);
  view.setCursorPosition(2);
  Compose(view, QStringLiteral("한국"), 1);
  const auto [typedFirst, typedLast] = InkColumns(typed, static_cast<int>(view.lineHeight()));
  const auto [beforeFirst, beforeLast] = InkColumns(before, static_cast<int>(view.lineHeight()));
  ASSERT_GT(typedLast, beforeLast + 10) << "the composed text takes room";
  // Frames over more than two blinks of the cursor: each one shows it, the
  // text after it pushed aside.
  const auto row = static_cast<int>(view.lineHeight());
  for (int frame = 0; frame < 12; ++frame) {
    view.viewport()->repaint();
    const QImage seen = view.viewport()->grab().toImage();
    const auto [first, last] = InkColumns(seen, row);
    EXPECT_NEAR(last, typedLast, 2) << "frame " << frame;
    EXPECT_NEAR(first, typedFirst, 2) << "frame " << frame;
    driver::RunEventsFor(120);
  }
  // Underlined: a row below the baseline with ink under the composed text.
  const QImage seen = shown();
  const int middle = (beforeFirst + typedLast) / 2;
  bool underline = false;
  for (int y = row / 2; y < row && !underline; ++y) {
    int inked = 0;
    for (int x = middle - 5; x <= middle + 5; ++x) inked += qGreen(seen.pixel(x, y)) < 160;
    underline = inked == 11;
  }
  EXPECT_TRUE(underline);
  // The candidate window goes to the composition's own cursor.
  const QRect cursor = view.inputMethodQuery(Qt::ImCursorRectangle).toRect();
  EXPECT_GT(cursor.x(), beforeFirst + 5);
  EXPECT_LT(cursor.x(), typedLast);
}

}  // namespace
