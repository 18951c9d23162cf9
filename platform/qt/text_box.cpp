// TextBox on Qt: a QPlainTextEdit. The document holds one block per line, so
// every line break, however it came in, is one block separator; Text() reads
// the document's raw text (which keeps no-break spaces, unlike toPlainText)
// and writes each separator as CR LF. Line separators (U+2028, Qt's
// Shift+Return) are turned into block breaks on the way in, so the length can
// be worked out from the document's counts without reading the text.
//
// Wrapping: at blanks, a word too long for a line broken anywhere. Qt lays out
// such a wrap in time that grows with the square of the longest unbroken run,
// so once a line is longer than kLongLine the whole box wraps anywhere, which
// takes linear time; setting the text decides afresh.
#include "platform/text_box.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>

#include "platform/qt/form_peer.h"
#include "platform/qt/palette.h"
#include "platform/qt/runtime.h"

namespace platform {

namespace {

constexpr char16_t kParagraphSeparator = u'\u2029';
constexpr char16_t kLineSeparator = u'\u2028';
constexpr qsizetype kLongLine = 10000;

// The length of the longest line of a text, in code units.
qsizetype LongestLine(const QString& text) {
  qsizetype longest = 0;
  qsizetype current = 0;
  for (const QChar unit : text) {
    const char16_t code = unit.unicode();
    if (code == u'\r' || code == u'\n' || code == kParagraphSeparator || code == kLineSeparator) {
      current = 0;
    } else {
      longest = std::max(longest, ++current);
    }
  }
  return longest;
}

// What goes into the document: line separators become paragraph separators,
// which the document turns into block breaks like CR LF, CR and LF. (Not line
// feeds: a CR before one would pair with it into a single break.)
QString ForDocument(QString text) {
  text.replace(QChar(kLineSeparator), QChar(kParagraphSeparator));
  return text;
}

class TextBoxWidget : public QPlainTextEdit {
 public:
  TextBoxWidget(QWidget* parent, TextBox& owner, backend::FormPeer& form)
      : QPlainTextEdit(parent), owner_(owner), form_(form) {
    setFrameShape(QFrame::NoFrame);
    // The first line starts at the box's top, level with a label beside it.
    document()->setDocumentMargin(0);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(this, &QPlainTextEdit::textChanged, [this] {
      if (!settingText) raiseChange();
    });
    // Anything that made a long line without passing through here first.
    QObject::connect(document(), &QTextDocument::contentsChange, [this](int position, int, int) {
      if (document()->findBlock(position).length() > kLongLine) wrapAnywhere(true);
    });
  }

  // Wraps anywhere (for long lines) or at blanks first.
  void wrapAnywhere(bool anywhere) {
    const QTextOption::WrapMode mode =
        anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != mode) setWordWrapMode(mode);
  }

  // Before `text` goes in at the cursor.
  void prepareFor(const QString& text) {
    if (textCursor().block().length() + LongestLine(text) > kLongLine) wrapAnywhere(true);
  }

  void raiseChange() {
    backend::Raise(form_, [this] { owner_.onChange(); });
  }

  bool settingText = false;
  Border border = Border::None;
  bool multiLine = true;
  Scroll bars = Scroll::Vertical;
  FontSpec fontSpec;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers other =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    prepareFor(event->text());
    if (lineBreak && other == Qt::NoModifier && !isReadOnly()) {
      // Shift+Return would insert a line separator; every break is a block.
      insertPlainText(QStringLiteral("\n"));
      ensureCursorVisible();
      event->accept();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }

  void insertFromMimeData(const QMimeData* source) override {
    if (!source || !source->hasText()) return;
    const QString text = ForDocument(source->text());
    prepareFor(text);
    insertPlainText(text);
    ensureCursorVisible();
  }

 private:
  TextBox& owner_;
  backend::FormPeer& form_;
};

TextBoxWidget& WidgetOf(const TextBox& box) {
  return static_cast<TextBoxWidget&>(*box.peer().widget());
}

std::unique_ptr<backend::Peer> MakeTextBoxPeer(Container& parent, TextBox& owner) {
  backend::FormPeer& form = backend::FormOf(parent);
  auto* widget = new TextBoxWidget(backend::ContainerWidget(parent), owner, form);
  widget->setFont(backend::ToQFont(widget->fontSpec));
  return std::make_unique<backend::Peer>(widget, &form);
}

void ApplyWrapAndBars(TextBoxWidget& widget) {
  const bool horizontal = widget.bars == Scroll::Horizontal || widget.bars == Scroll::Both;
  const bool vertical = widget.bars == Scroll::Vertical || widget.bars == Scroll::Both;
  widget.setLineWrapMode(widget.multiLine && !horizontal ? QPlainTextEdit::WidgetWidth
                                                         : QPlainTextEdit::NoWrap);
  widget.setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  widget.setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

}  // namespace

TextBox::TextBox(Container& parent) : Control(parent, MakeTextBoxPeer(parent, *this)) {}

TextBox::~TextBox() = default;

std::u16string TextBox::Text() const {
  const QTextDocument& document = *WidgetOf(*this).document();
  const QString raw = document.toRawText();
  std::u16string text;
  text.reserve(TextLength());
  for (const QChar unit : raw) {
    const char16_t code = unit.unicode();
    if (code == kParagraphSeparator || code == kLineSeparator) {
      text += u"\r\n";
    } else {
      text += code;
    }
  }
  return text;
}

void TextBox::setText(std::u16string_view text) {
  TextBoxWidget& widget = WidgetOf(*this);
  const QString content = ForDocument(backend::ToQString(text));
  // Wrapping anywhere takes linear time on any text, wrapping at blanks only on
  // short lines: so the switch to anywhere comes before the new text, the
  // switch back after it, when the old text is gone.
  const bool anywhere = LongestLine(content) > kLongLine;
  if (anywhere) widget.wrapAnywhere(true);
  widget.settingText = true;
  widget.setPlainText(content);
  widget.settingText = false;
  if (!anywhere) widget.wrapAnywhere(false);
  widget.raiseChange();
}

std::size_t TextBox::TextLength() const {
  // characterCount() counts each block's separator once, the last one
  // included; a break reads as two code units.
  const QTextDocument& document = *WidgetOf(*this).document();
  const auto blocks = static_cast<std::size_t>(document.blockCount());
  return static_cast<std::size_t>(document.characterCount()) - 1 + (blocks - 1);
}

std::u16string TextBox::FirstLine() const {
  return backend::ToU16(WidgetOf(*this).document()->firstBlock().text());
}

std::u16string TextBox::FirstLine(std::size_t maxUnits) const {
  const QTextDocument& document = *WidgetOf(*this).document();
  std::u16string line(std::min<std::size_t>(maxUnits, document.firstBlock().length() - 1), u'\0');
  for (std::size_t i = 0; i < line.size(); ++i)
    line[i] = document.characterAt(static_cast<int>(i)).unicode();
  return line;
}

Color TextBox::BackColor() const {
  return backend::PaletteColor(WidgetOf(*this), QPalette::Base);
}
void TextBox::setBackColor(Color color) {
  backend::SetPaletteColor(WidgetOf(*this), QPalette::Base, color);
}

Color TextBox::ForeColor() const {
  return backend::PaletteColor(WidgetOf(*this), QPalette::Text);
}
void TextBox::setForeColor(Color color) {
  backend::SetPaletteColor(WidgetOf(*this), QPalette::Text, color);
}

Border TextBox::BorderStyle() const {
  return WidgetOf(*this).border;
}
void TextBox::setBorderStyle(Border border) {
  TextBoxWidget& widget = WidgetOf(*this);
  widget.border = border;
  widget.setFrameShape(border == Border::None ? QFrame::NoFrame : QFrame::Box);
  widget.setFrameShadow(QFrame::Plain);
  widget.setLineWidth(1);
}

bool TextBox::MultiLine() const {
  return WidgetOf(*this).multiLine;
}
void TextBox::setMultiLine(bool multiLine) {
  WidgetOf(*this).multiLine = multiLine;
  ApplyWrapAndBars(WidgetOf(*this));
}

Scroll TextBox::ScrollBars() const {
  return WidgetOf(*this).bars;
}
void TextBox::setScrollBars(Scroll bars) {
  WidgetOf(*this).bars = bars;
  ApplyWrapAndBars(WidgetOf(*this));
}

FontSpec TextBox::Font() const {
  return WidgetOf(*this).fontSpec;
}
void TextBox::setFont(const FontSpec& font) {
  TextBoxWidget& widget = WidgetOf(*this);
  widget.fontSpec = font;
  widget.setFont(backend::ToQFont(font));
}

void TextBox::SetFocus() {
  QWidget& widget = WidgetOf(*this);
  widget.activateWindow();
  widget.setFocus(Qt::OtherFocusReason);
}

bool TextBox::HasFocus() const {
  return WidgetOf(*this).hasFocus();
}

}  // namespace platform
