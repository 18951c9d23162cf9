// The Qt view beside Qt's own text layout, which QPlainTextEdit draws with:
// an Arabic word as wide in ink as QTextLayout draws it, Devanagari, Arabic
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
    driver::runEventsFor(10);
  }
  QImage shown() {
    driver::runEventsFor(20);
    return view.viewport()->grab().toImage();
  }
  ShapingForm& form = platform::NewForm<ShapingForm>();
  platform::TextBox& txt = form.txt;
  TextView& view = *qobject_cast<TextView*>(driver::qt::widgetOf(txt));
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
    EXPECT_NEAR(oursLast - oursFirst, qtLast - qtFirst, 1) << driver::describe(word);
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
  driver::runEventsFor(20);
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
      {"cjk, no blank", u"中文日本語の文章と한국어漢字仮名交じり文"},
      {"cjk mixed with latin", u"Qt はクロスプラットフォームのtoolkitです。Hello世界 and 中文 "},
      {"emoji", u"\U0001F600\U0001F44D\U0001F3FD \U0001F1EA\U0001F1F8 ok\U0001F44D hola "},
      {"url", u"https://example.com/path/to/a/resource?query=1 "},
      {"arabic with marks", u"مُحَمَّد النص العربي "},
  };
  for (const WrapCase& c : cases) {
    std::u16string text;
    while (text.size() < 600) text += c.words;
    txt.setText(text);
    driver::runEventsFor(20);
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
    driver::runEventsFor(120);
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
