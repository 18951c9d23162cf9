// TextBox's members, the same for every backend: the text read from the
// view's store, each LF as CR LF, and the properties held and applied.
#include "platform/text_box.h"

#include "platform/core/peer_access.h"
#include "platform/core/peer_core.h"
#include "platform/core/text_box_core.h"
#include "platform/text/line_breaks.h"

namespace platform {

namespace {

using backend::TextBoxCore;
using Change = TextBoxCore::Change;

// Throughout this file the peer is reached as a TextBoxCore, which holds the properties and gives
// access to the view's text and focus.
TextBoxCore& CoreOf(const TextBox& box) {
  return backend::KindOf<TextBoxCore>(backend::PeerAccess::Of(box));
}

// The value is stored first, since applyTextBox() is told only what kind of change it was and must
// read the new value from the core.
template <class Value>
void Restyle(const TextBox& box, Value TextBoxCore::*property, const Value& value, Change what) {
  TextBoxCore& core = CoreOf(box);
  core.*property = value;
  core.applyTextBox(what);
}

}  // namespace

// MakeTextBoxPeer() runs before the Control base and the box's own members are constructed, so it
// may keep the reference to the box but must not use the box through it yet.
TextBox::TextBox(Container& parent) : Control(parent, backend::MakeTextBoxPeer(*this, parent)) {}

TextBox::~TextBox() = default;

std::u16string TextBox::Text() const {
  return text::TextWithCrLf(CoreOf(*this).store());
}

// Nothing is stored here: the text lives only in the view's store, which Text() reads back.
void TextBox::setText(std::u16string_view text) {
  CoreOf(*this).setAll(text);
}

std::size_t TextBox::TextLength() const {
  const text::TextBuffer& store = CoreOf(*this).store();
  // Counted without building the text: "ab", a break and "cd" are 5 units in the store with 1
  // break, so 6, the length Text() would have.
  return store.size() + store.breakCount();  // each break read as CR LF
}

std::u16string TextBox::FirstLine() const {
  const text::TextBuffer& store = CoreOf(*this).store();
  return store.slice(0, store.find(text::kBreak, 0));
}

// Handing the limit to the search spares a caller who needs only the start, such as a title bar,
// from copying a very long line.
std::u16string TextBox::FirstLine(std::size_t maxUnits) const {
  const text::TextBuffer& store = CoreOf(*this).store();
  return store.slice(0, store.find(text::kBreak, 0, maxUnits));
}

Color TextBox::BackColor() const {
  return CoreOf(*this).back;
}
void TextBox::setBackColor(Color color) {
  Restyle(*this, &TextBoxCore::back, color, Change::Colors);
}

Color TextBox::ForeColor() const {
  return CoreOf(*this).fore;
}
void TextBox::setForeColor(Color color) {
  Restyle(*this, &TextBoxCore::fore, color, Change::Colors);
}

Border TextBox::BorderStyle() const {
  return CoreOf(*this).border;
}
void TextBox::setBorderStyle(Border border) {
  Restyle(*this, &TextBoxCore::border, border, Change::Border);
}

bool TextBox::MultiLine() const {
  return CoreOf(*this).multiLine;
}
void TextBox::setMultiLine(bool multiLine) {
  // An unchanged value returns early, so lines are not wrapped again for nothing; the colour,
  // border and font setters apply every time.
  if (CoreOf(*this).multiLine == multiLine) return;
  Restyle(*this, &TextBoxCore::multiLine, multiLine, Change::Wrapping);
}

Scroll TextBox::ScrollBars() const {
  return CoreOf(*this).bars;
}
void TextBox::setScrollBars(Scroll bars) {
  // Same early return as in setMultiLine(), as both changes are applied as Wrapping.
  if (CoreOf(*this).bars == bars) return;
  Restyle(*this, &TextBoxCore::bars, bars, Change::Wrapping);
}

FontSpec TextBox::Font() const {
  return CoreOf(*this).font;
}
void TextBox::setFont(const FontSpec& font) {
  Restyle(*this, &TextBoxCore::font, font, Change::Font);
}

void TextBox::SetFocus() {
  CoreOf(*this).takeFocus();
}

bool TextBox::HasFocus() const {
  return CoreOf(*this).hasFocus();
}

}  // namespace platform
