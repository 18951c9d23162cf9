// TextBox on Win32: our own text view (text_view.h) over the toolkit-neutral
// text core, so that a long line wraps in linear time and a NUL is held like
// any other unit. The store holds each break as one LF; the box reads them
// back as CR LF, the way Windows' text has them.
#include "platform/text_box.h"

#include <windows.h>

#include <memory>

#include "platform/core/peer_access.h"
#include "platform/text/line_breaks.h"
#include "platform/win32/convert.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/gdi.h"
#include "platform/win32/runtime.h"
#include "platform/win32/text_view.h"

namespace platform {

namespace {

class TextBoxPeer : public backend::Peer {
 public:
  TextBoxPeer(backend::FormPeer* form, backend::ContainerPeer* container, TextBox& owner)
      : Peer(form, container), owner_(owner) {
    view_ = std::make_unique<backend::TextView>(container->hwnd(), style(), pixelRect());
    if (!view_->hwnd()) throw Error("the system refused to make a text box");
    adoptWindow(view_->hwnd());
    view_->onEdited = [this] { backend::Raise(this->form(), [this] { owner_.onChange(); }); };
    view_->onFocus = [this] { this->form().lastFocus = hwnd_; };
    applyColors();
    applyFont();
  }
  ~TextBoxPeer() override {
    form().dropToolTip(*this);
    if (form().lastFocus == hwnd_) form().lastFocus = nullptr;
    disownWindow();
    view_.reset();
  }

  backend::TextView& view() const { return *view_; }

  Color back = rgb(255, 255, 255);
  Color fore = rgb(0, 0, 0);
  Border border = Border::None;
  bool multiLine = true;
  Scroll bars = Scroll::Vertical;
  FontSpec fontSpec;

  DWORD style() const {
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP;
    if (visible) style |= WS_VISIBLE;
    if (horizontalBar()) style |= WS_HSCROLL;
    if (verticalBar()) style |= WS_VSCROLL;
    if (border != Border::None) style |= WS_BORDER;
    return style;
  }
  bool horizontalBar() const { return bars == Scroll::Horizontal || bars == Scroll::Both; }
  bool verticalBar() const { return bars == Scroll::Vertical || bars == Scroll::Both; }

  // The style bits and what the view does with them.
  void applyStyle() {
    const auto kept = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)) & WS_VISIBLE;
    SetWindowLongPtrW(hwnd_, GWL_STYLE, static_cast<LONG_PTR>((style() & ~WS_VISIBLE) | kept));
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowScrollBar(hwnd_, SB_HORZ, horizontalBar());
    ShowScrollBar(hwnd_, SB_VERT, verticalBar());
    view_->setVerticalBar(verticalBar());
    view_->setMultiLine(multiLine);
    // A horizontal bar scrolls long lines sideways instead of wrapping them.
    view_->setWrapping(!horizontalBar());
  }

  void applyColors() { view_->setColors(backend::ToColorRef(fore), backend::ToColorRef(back)); }

  void applyFont() { view_->setFont(backend::FontFor(fontSpec, form().dpi)); }

  void dpiChanged() override {
    applyFont();
    place();
  }

 private:
  TextBox& owner_;
  std::unique_ptr<backend::TextView> view_;
};

TextBoxPeer& PeerOf(const TextBox& box) {
  return static_cast<TextBoxPeer&>(backend::PeerAccess::of(box));
}

backend::PeerPtr MakeTextBoxPeer(Container& parent, TextBox& owner) {
  return backend::MakePeer<TextBoxPeer>(&backend::FormOf(parent), &backend::PeerOf(parent), owner);
}

}  // namespace

TextBox::TextBox(Container& parent) : Control(parent, MakeTextBoxPeer(parent, *this)) {}

TextBox::~TextBox() = default;

std::u16string TextBox::Text() const {
  return PeerOf(*this).view().textWithCrLf();
}

void TextBox::setText(std::u16string_view text) {
  PeerOf(*this).view().setAll(text);
}

std::size_t TextBox::TextLength() const {
  const text::TextBuffer& store = PeerOf(*this).view().editing().text();
  return store.size() + store.breakCount();  // each break read as CR LF
}

std::u16string TextBox::FirstLine() const {
  return FirstLine(TextLength());
}

std::u16string TextBox::FirstLine(std::size_t maxUnits) const {
  const text::TextBuffer& store = PeerOf(*this).view().editing().text();
  return store.slice(0, store.find(text::kBreak, 0, maxUnits));
}

Color TextBox::BackColor() const {
  return PeerOf(*this).back;
}
void TextBox::setBackColor(Color color) {
  PeerOf(*this).back = color;
  PeerOf(*this).applyColors();
}

Color TextBox::ForeColor() const {
  return PeerOf(*this).fore;
}
void TextBox::setForeColor(Color color) {
  PeerOf(*this).fore = color;
  PeerOf(*this).applyColors();
}

Border TextBox::BorderStyle() const {
  return PeerOf(*this).border;
}
void TextBox::setBorderStyle(Border border) {
  TextBoxPeer& peer = PeerOf(*this);
  peer.border = border;
  peer.applyStyle();
}

bool TextBox::MultiLine() const {
  return PeerOf(*this).multiLine;
}
void TextBox::setMultiLine(bool multiLine) {
  TextBoxPeer& peer = PeerOf(*this);
  if (peer.multiLine == multiLine) return;
  peer.multiLine = multiLine;
  peer.applyStyle();
}

Scroll TextBox::ScrollBars() const {
  return PeerOf(*this).bars;
}
void TextBox::setScrollBars(Scroll bars) {
  TextBoxPeer& peer = PeerOf(*this);
  if (peer.bars == bars) return;
  peer.bars = bars;
  peer.applyStyle();
}

FontSpec TextBox::Font() const {
  return PeerOf(*this).fontSpec;
}
void TextBox::setFont(const FontSpec& font) {
  PeerOf(*this).fontSpec = font;
  PeerOf(*this).applyFont();
}

void TextBox::SetFocus() {
  TextBoxPeer& peer = PeerOf(*this);
  peer.form().lastFocus = peer.hwnd();
  ::SetFocus(peer.hwnd());
}

bool TextBox::HasFocus() const {
  return GetFocus() == PeerOf(*this).hwnd();
}

}  // namespace platform
