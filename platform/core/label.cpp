// Label's members and its mouse events, the same for every backend: a value
// is compared, held, applied by the backend, and the label fitted to its
// caption where the value sizes it.
#include "platform/label.h"

#include "platform/core/label_core.h"
#include "platform/core/peer_access.h"
#include "platform/core/peer_core.h"
#include "platform/core/runtime_core.h"

namespace platform {

namespace {

using backend::LabelCore;
using Change = LabelCore::Change;

LabelCore& CoreOf(const Label& label) {
  return backend::KindOf<LabelCore>(backend::PeerAccess::Of(label));
}

// Value and New are separate types so that a held string can be compared with a string view; an
// unchanged caption returns without building a new string. The value is stored before
// applyLabel(), which is told only what changed and finds the value in the record.
template <class Value, class New>
void Restyle(const Label& label, Value LabelCore::*property, const New& value, Change what) {
  LabelCore& core = CoreOf(label);
  if (core.*property == value) return;
  core.*property = value;
  core.applyLabel(what);
}

// A value that sizes the label fits it again even when unchanged: the window
// may have moved it meanwhile.
template <class Value, class New>
void Resize(const Label& label, Value LabelCore::*property, const New& value, Change what) {
  // Restyle() may return early, but the fit below still runs. It comes second so that it measures
  // with the new caption, border or font.
  Restyle(label, property, value, what);
  CoreOf(label).fitToCaption();
}

}  // namespace

// The peer is made before Control and the Label's own members are constructed, so it may keep the
// reference to the label but must not use its handlers yet.
Label::Label(Container& parent) : Control(parent, backend::MakeLabelPeer(*this, parent)) {}

Label::~Label() = default;

std::u16string Label::Caption() const {
  return CoreOf(*this).caption;
}
void Label::setCaption(std::u16string_view caption) {
  Resize(*this, &LabelCore::caption, caption, Change::Caption);
}

Color Label::ForeColor() const {
  return CoreOf(*this).fore;
}
void Label::setForeColor(Color color) {
  Restyle(*this, &LabelCore::fore, color, Change::Colors);
}

Color Label::BackColor() const {
  return CoreOf(*this).back;
}
void Label::setBackColor(Color color) {
  Restyle(*this, &LabelCore::back, color, Change::Colors);
}

Back Label::BackStyle() const {
  return CoreOf(*this).style;
}
void Label::setBackStyle(Back style) {
  Restyle(*this, &LabelCore::style, style, Change::BackStyle);
}

Border Label::BorderStyle() const {
  return CoreOf(*this).border;
}
void Label::setBorderStyle(Border border) {
  Resize(*this, &LabelCore::border, border, Change::Border);
}

Align Label::Alignment() const {
  return CoreOf(*this).align;
}
void Label::setAlignment(Align alignment) {
  Restyle(*this, &LabelCore::align, alignment, Change::Alignment);
}

bool Label::AutoSize() const {
  return CoreOf(*this).autoSize;
}
void Label::setAutoSize(bool autoSize) {
  Resize(*this, &LabelCore::autoSize, autoSize, Change::AutoSize);
}

FontSpec Label::Font() const {
  return CoreOf(*this).font;
}
void Label::setFont(const FontSpec& font) {
  Resize(*this, &LabelCore::font, font, Change::Font);
}

bool Label::ActsAsButton() const {
  return CoreOf(*this).actsAsButton;
}
void Label::setActsAsButton(bool button) {
  // Nothing is applied: isButton() reads the flag each time it is asked.
  CoreOf(*this).actsAsButton = button;
}

}  // namespace platform

namespace platform::backend {

bool LabelCore::isButton() const {
  // Both halves are needed, and the handler is looked at on each call, so setting or emptying
  // onClick later changes the answer at once.
  return actsAsButton && owner_.onClick;
}

void LabelCore::mousePressed(const MouseEvent& event) {
  Raise(form_, [&] { owner_.onMouseDown(event); });
}

void LabelCore::mouseDoubleClicked() {
  // Only marks the release to come. A double click thus runs as press, release, Click, then a
  // second press and release that raise nothing: one MouseDown, one MouseUp and one Click in all.
  swallowRelease_ = true;
}

void LabelCore::mouseReleased(const MouseEvent& event, bool clicks) {
  if (swallowRelease_) {
    // Cleared by the one release it swallows, so the next ordinary click is heard again.
    swallowRelease_ = false;
    return;
  }
  Raise(form_, [&] { owner_.onMouseUp(event); });
  // Click follows MouseUp. It depends on what the backend reports in clicks, not on isButton(), so
  // a label that is no button to screen readers still answers the mouse.
  if (clicks) Raise(form_, [this] { owner_.onClick(); });
}

bool LabelCore::pressAsButton() {
  // A screen reader's press raises Click alone, without MouseDown or MouseUp, and false tells the
  // backend that nothing was raised.
  if (!isButton()) return false;
  Raise(form_, [this] { owner_.onClick(); });
  return true;
}

}  // namespace platform::backend
