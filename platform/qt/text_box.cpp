// TextBox on Qt: a TextView (text_view.h), whose store holds every line break
// as one LF; the box reads each back as CR LF, and the length adds one unit
// per break, which the store counts.
#include "platform/text_box.h"

#include <QScrollBar>

#include "platform/core/peer_access.h"
#include "platform/qt/form_peer.h"
#include "platform/qt/palette.h"
#include "platform/qt/runtime.h"
#include "platform/qt/text_view.h"
#include "platform/text/line_breaks.h"

namespace platform {

namespace {

class TextBoxWidget : public backend::TextView {
 public:
  TextBoxWidget(QWidget* parent, TextBox& owner, backend::FormPeer& form)
      : backend::TextView(parent) {
    setFrameShape(QFrame::NoFrame);
    onEdited = [&owner, &form] { backend::Raise(form, [&owner] { owner.onChange(); }); };
  }

  Border border = Border::None;
  bool multiLine = true;
  Scroll bars = Scroll::Vertical;
  FontSpec fontSpec;
};

TextBoxWidget& WidgetOf(const TextBox& box) {
  return static_cast<TextBoxWidget&>(*backend::PeerAccess::of(box).widget());
}

backend::PeerPtr MakeTextBoxPeer(Container& parent, TextBox& owner) {
  backend::FormPeer& form = backend::FormOf(parent);
  auto* widget = new TextBoxWidget(backend::ContainerWidget(parent), owner, form);
  widget->setFont(backend::ToQFont(widget->fontSpec));
  return backend::MakePeer<backend::Peer>(&form, widget);
}

void ApplyWrapAndBars(TextBoxWidget& widget) {
  const bool horizontal = widget.bars == Scroll::Horizontal || widget.bars == Scroll::Both;
  const bool vertical = widget.bars == Scroll::Vertical || widget.bars == Scroll::Both;
  widget.setMultiLine(widget.multiLine);
  widget.setWrapping(!horizontal);
  widget.setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  widget.setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

}  // namespace

TextBox::TextBox(Container& parent) : Control(parent, MakeTextBoxPeer(parent, *this)) {}

TextBox::~TextBox() = default;

std::u16string TextBox::Text() const {
  const text::TextBuffer& units = WidgetOf(*this).editing().text();
  std::u16string text;
  text.reserve(TextLength());
  text::AppendWithCrLf(units.firstPart(), text);
  text::AppendWithCrLf(units.secondPart(), text);
  return text;
}

void TextBox::setText(std::u16string_view text) {
  WidgetOf(*this).setAll(text);
}

std::size_t TextBox::TextLength() const {
  const text::TextBuffer& units = WidgetOf(*this).editing().text();
  return units.size() + units.breakCount();
}

std::u16string TextBox::FirstLine() const {
  const text::TextBuffer& units = WidgetOf(*this).editing().text();
  return units.slice(0, units.find(text::kBreak, 0));
}

std::u16string TextBox::FirstLine(std::size_t maxUnits) const {
  const text::TextBuffer& units = WidgetOf(*this).editing().text();
  return units.slice(0, units.find(text::kBreak, 0, maxUnits));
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
