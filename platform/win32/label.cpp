// Label on Win32: drawn by its container with DrawTextW, wrapped at blanks
// inside its width unless AutoSize, "&" shown as typed. A press and its
// release raise MouseDown and MouseUp for any button, then Click for the left
// button when released over the label; the second press of a double click
// comes as a double-click message, or lands in another of the program's
// windows (double_click.h), and it and its release raise nothing.
#include "platform/label.h"

#include <typeinfo>

#include "platform/core/label_look.h"
#include "platform/core/peer_access.h"
#include "platform/win32/accessible.h"
#include "platform/win32/convert.h"
#include "platform/win32/double_click.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/gdi.h"
#include "platform/win32/runtime.h"

namespace platform {

using backend::ToTwips;

namespace {

class LabelPeer : public backend::Peer {
 public:
  LabelPeer(backend::FormPeer* form, backend::ContainerPeer* container, Label& owner)
      : Peer(form, container), owner_(owner) {}
  ~LabelPeer() override { container().removeDrawn(*this); }

  std::u16string caption;
  Color fore = rgb(0, 0, 0);
  Color back = rgb(255, 255, 255);
  Back style = Back::Transparent;
  Border border = Border::None;
  Align align = Align::Left;
  bool autoSize = false;
  FontSpec fontSpec;

  bool takesMouse() const override { return true; }

  // A label whose window gave it a Click handler of its own is a button to
  // screen readers: std::function cannot be compared, but the type of what
  // it holds can, with the default's taken when the label was made. An
  // emptied handler is none.
  void rememberDefaultClick() { defaultClick_ = &owner_.onClick.target_type(); }
  bool actsAsButton() const {
    return defaultClick_ && owner_.onClick && owner_.onClick.target_type() != *defaultClick_;
  }
  AccessibleKind accessibleKind() const override {
    return actsAsButton() ? AccessibleKind::Button : AccessibleKind::StaticText;
  }
  std::u16string accessibleName() const override { return caption; }
  bool press() override {
    if (!actsAsButton()) return false;
    backend::Raise(form(), [this] { owner_.onClick(); });
    return true;
  }

  HFONT font() const { return backend::FontFor(fontSpec, form().dpi); }

  UINT textFlags() const {
    const UINT alignment = align == Align::Right    ? DT_RIGHT
                           : align == Align::Center ? DT_CENTER
                                                    : DT_LEFT;
    return alignment | DT_NOPREFIX | DT_TOP | (autoSize ? 0 : DT_WORDBREAK);
  }

  void paint(HDC dc) override {
    RECT area = pixelRect();
    if (style == Back::Opaque) backend::Fill(dc, area, back);
    if (border != Border::None) {
      backend::Edges(dc, area, backend::SingleBorderColor(fore));
      InflateRect(&area, -1, -1);
    }
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    SelectObject(dc, font());
    SetTextColor(dc, backend::ToColorRef(fore));
    SetBkMode(dc, TRANSPARENT);
    const std::wstring text = backend::ToWide(caption);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, textFlags());
    RestoreDC(dc, saved);
  }

  // Takes the size of the caption, its lines unwrapped, as the layer's
  // geometry too.
  void fit() {
    if (!autoSize) return;
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font());
    const std::wstring text = caption.empty() ? std::wstring(L" ") : backend::ToWide(caption);
    RECT measured{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
              DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    const int frame = border == Border::None ? 0 : 2;
    const int pixelWidth = caption.empty() ? frame : measured.right + frame;
    invalidate();
    width = ToTwips(pixelWidth, form().dpi);
    height = ToTwips(measured.bottom + frame, form().dpi);
    place();
  }

  void dpiChanged() override {
    place();
    fit();
  }

  void mouse(UINT message, WPARAM keys, POINT at) override {
    const MouseEvent event = ToMouseEvent(message, keys, at);
    switch (message) {
      case WM_LBUTTONDOWN:
        if (backend::SecondPressElsewhere(container().hwnd(), InContainer(at))) {
          swallowRelease_ = true;
          return;
        }
        backend::Raise(form(), [&] { owner_.onMouseDown(event); });
        return;
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
        backend::Raise(form(), [&] { owner_.onMouseDown(event); });
        return;
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDBLCLK:
        swallowRelease_ = true;
        return;
      default:
        break;
    }
    if (swallowRelease_) {
      swallowRelease_ = false;
      return;
    }
    const RECT area = pixelRect();
    const bool inside =
        at.x >= 0 && at.y >= 0 && at.x < area.right - area.left && at.y < area.bottom - area.top;
    backend::Raise(form(), [&] { owner_.onMouseUp(event); });
    if (message == WM_LBUTTONUP && inside) backend::Raise(form(), [this] { owner_.onClick(); });
  }

 private:
  POINT InContainer(POINT at) const {
    const RECT area = pixelRect();
    return {area.left + at.x, area.top + at.y};
  }

  MouseEvent ToMouseEvent(UINT message, WPARAM keys, POINT at) const {
    MouseEvent event;
    if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) event.button = MouseButton::Right;
    if (message == WM_MBUTTONDOWN || message == WM_MBUTTONUP) event.button = MouseButton::Middle;
    event.shift = (keys & MK_SHIFT ? kShift : 0) | (keys & MK_CONTROL ? kCtrl : 0) |
                  (GetKeyState(VK_MENU) < 0 ? kAlt : 0);
    event.x = ToTwips(at.x, form().dpi);
    event.y = ToTwips(at.y, form().dpi);
    return event;
  }

  Label& owner_;
  const std::type_info* defaultClick_ = nullptr;
  bool swallowRelease_ = false;
};

LabelPeer& PeerOf(const Label& label) {
  return static_cast<LabelPeer&>(backend::PeerAccess::of(label));
}

std::unique_ptr<backend::Peer> MakeLabelPeer(Container& parent, Label& owner) {
  backend::ContainerPeer& container = backend::PeerOf(parent);
  auto peer = std::make_unique<LabelPeer>(&backend::FormOf(parent), &container, owner);
  container.addDrawn(*peer);
  return peer;
}

// Sets one of the label's properties, and repaints it when that changes it:
// the count bar sets every caption and colour on each tick, most of them
// to what they were.
template <class Value, class New>
void Restyle(const Label& label, Value LabelPeer::*property, const New& value) {
  LabelPeer& peer = PeerOf(label);
  if (peer.*property == value) return;
  peer.*property = value;
  peer.invalidate();
}

}  // namespace

Label::Label(Container& parent) : Control(parent, MakeLabelPeer(parent, *this)) {
  PeerOf(*this).rememberDefaultClick();
}

Label::~Label() = default;

std::u16string Label::Caption() const {
  return PeerOf(*this).caption;
}
void Label::setCaption(std::u16string_view caption) {
  const bool renamed = PeerOf(*this).caption != caption;
  Restyle(*this, &LabelPeer::caption, caption);
  PeerOf(*this).fit();
  if (renamed) backend::NotifyNameChange(PeerOf(*this));
}

Color Label::ForeColor() const {
  return PeerOf(*this).fore;
}
void Label::setForeColor(Color color) {
  Restyle(*this, &LabelPeer::fore, color);
}

Color Label::BackColor() const {
  return PeerOf(*this).back;
}
void Label::setBackColor(Color color) {
  Restyle(*this, &LabelPeer::back, color);
}

Back Label::BackStyle() const {
  return PeerOf(*this).style;
}
void Label::setBackStyle(Back style) {
  Restyle(*this, &LabelPeer::style, style);
}

Border Label::BorderStyle() const {
  return PeerOf(*this).border;
}
void Label::setBorderStyle(Border border) {
  Restyle(*this, &LabelPeer::border, border);
  PeerOf(*this).fit();
}

Align Label::Alignment() const {
  return PeerOf(*this).align;
}
void Label::setAlignment(Align alignment) {
  Restyle(*this, &LabelPeer::align, alignment);
}

bool Label::AutoSize() const {
  return PeerOf(*this).autoSize;
}
void Label::setAutoSize(bool autoSize) {
  Restyle(*this, &LabelPeer::autoSize, autoSize);
  PeerOf(*this).fit();
}

FontSpec Label::Font() const {
  return PeerOf(*this).fontSpec;
}
void Label::setFont(const FontSpec& font) {
  Restyle(*this, &LabelPeer::fontSpec, font);
  PeerOf(*this).fit();
}

}  // namespace platform
