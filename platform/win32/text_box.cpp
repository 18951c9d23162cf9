// TextBox on Win32: our own text view (text_view.h) over the toolkit-neutral
// text core, so that a long line wraps in linear time and a NUL is held like
// any other unit. The box's reading of the text is the layer's
// (platform/core/text_box_core.h).
#include <windows.h>

#include <memory>

#include "platform/core/runtime_core.h"
#include "platform/core/text_box_core.h"
#include "platform/win32/convert.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/gdi.h"
#include "platform/win32/text_view.h"

namespace platform::backend {

namespace {

class TextBoxPeer : public TextBoxCore, public Peer {
 public:
  TextBoxPeer(TextBox& owner, Container& parent) : Peer(&FormOf(parent), &PeerOf(parent)) {
    view_ = std::make_unique<TextView>(container().hwnd(), style(), pixelRect());
    if (!view_->hwnd()) throw Error("the system refused to make a text box");
    adoptWindow(view_->hwnd());
    view_->onEdited = [this, &owner] { Raise(form(), [&owner] { owner.onChange(); }); };
    view_->onFocus = [this] { form().lastFocus = hwnd_; };
    // Its tooltip, as on Linux, where Qt gives it as the description.
    view_->automationName = [this] { return toolTip; };
    applyTextBox(Change::Colors);
    applyTextBox(Change::Font);
  }
  ~TextBoxPeer() override {
    form().dropToolTip(*this);
    if (form().lastFocus == hwnd_) form().lastFocus = nullptr;
    disownWindow();
    view_.reset();
  }

  DWORD style() const {
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP;
    if (visible) style |= WS_VISIBLE;
    if (horizontalBar()) style |= WS_HSCROLL;
    if (verticalBar()) style |= WS_VSCROLL;
    if (border != Border::None) style |= WS_BORDER;
    return style;
  }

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

  void applyTextBox(Change what) override {
    switch (what) {
      case Change::Colors:
        view_->setColors(ToColorRef(fore), ToColorRef(back));
        return;
      case Change::Border:
      case Change::Wrapping:
        applyStyle();
        return;
      case Change::Font:
        view_->setFont(FontFor(font, form().dpi));
        return;
    }
  }

  void dpiChanged() override {
    applyTextBox(Change::Font);
    place();
  }

  void paintWindow(HDC dc) override { view_->paintInto(dc); }

  const text::TextBuffer& store() const override { return view_->editing().text(); }
  void setAll(std::u16string_view text) override { view_->setAll(text); }
  void takeFocus() override {
    form().lastFocus = hwnd_;
    ::SetFocus(hwnd_);
  }
  bool hasFocus() const override { return GetFocus() == hwnd_; }

 private:
  std::unique_ptr<TextView> view_;
};

}  // namespace

PeerPtr MakeTextBoxPeer(TextBox& owner, Container& parent) {
  return MakePeer<TextBoxPeer>(owner, parent);
}

}  // namespace platform::backend
