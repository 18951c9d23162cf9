// Label on Win32: drawn by its container with DrawTextW, wrapped at blanks
// inside its width unless AutoSize, "&" shown as typed. The mouse its
// container passes it goes to the layer's LabelCore, which raises the events;
// the second press of a double click comes as a double-click message, or
// lands in another of the program's windows (double_click.h).
#include "platform/core/label_core.h"
#include "platform/core/label_look.h"
#include "platform/win32/accessible.h"
#include "platform/win32/convert.h"
#include "platform/win32/double_click.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/gdi.h"

namespace platform::backend {

namespace {

// Joins the layer's label state to a place in the container's drawing list. The container calls
// paint() and mouse(); the label itself has no window, so positions are worked out from
// pixelRect() and sizes from the form's DPI.
class LabelPeer : public LabelCore, public Peer {
 public:
  LabelPeer(Label& owner, Container& parent)
      : LabelCore(owner, FormOf(parent)), Peer(&FormOf(parent), &PeerOf(parent)) {
    container().addDrawn(*this);
  }
  // The container's list holds plain pointers, so the label must leave it before it goes.
  ~LabelPeer() override { container().removeDrawn(*this); }

  bool takesMouse() const override { return true; }

  AccessibleKind accessibleKind() const override {
    return isButton() ? AccessibleKind::Button : AccessibleKind::StaticText;
  }
  std::u16string accessibleName() const override { return caption; }
  bool press() override { return pressAsButton(); }

  HFONT hfont() const { return FontFor(font, form().dpi); }

  // With AutoSize only the caption's own line breaks start a new line, which is also how
  // fitToCaption() measures.
  UINT textFlags() const {
    const UINT alignment = align == Align::Right    ? DT_RIGHT
                           : align == Align::Center ? DT_CENTER
                                                    : DT_LEFT;
    return alignment | DT_NOPREFIX | DT_TOP | (autoSize ? 0 : DT_WORDBREAK);
  }

  void paint(HDC dc) override {
    RECT area = pixelRect();
    if (style == Back::Opaque) Fill(dc, area, back);
    if (border != Border::None) {
      Edges(dc, area, SingleBorderColor(fore));
      // Keeps the text off the one-pixel border; fitToCaption() adds the same pixel on each side.
      InflateRect(&area, -1, -1);
    }
    // The DC belongs to the container, which draws other controls with it: the clip, font, colour
    // and background mode set below must not outlast this label.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    SelectObject(dc, hfont());
    SetTextColor(dc, ToColorRef(fore));
    SetBkMode(dc, TRANSPARENT);
    const std::wstring text = ToWide(caption);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, textFlags());
    RestoreDC(dc, saved);
  }

  void applyLabel(Change what) override {
    invalidate();
    if (what == Change::Caption) NotifyNameChange(*this);
  }

  // Measures the caption in the form's current font and takes that as the new size. An empty
  // caption is measured as one blank, so it keeps the height of a line while its width shrinks to
  // the border alone.
  void fitToCaption() override {
    if (!autoSize) return;
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, hfont());
    const std::wstring text = caption.empty() ? std::wstring(L" ") : ToWide(caption);
    RECT measured{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
              DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // One pixel of border on each side: text 40 pixels wide makes a bordered label 42 wide.
    const int frame = border == Border::None ? 0 : 2;
    const int pixelWidth = caption.empty() ? frame : measured.right + frame;
    // Must come before the size changes, while the label still covers its old area; otherwise a
    // shrinking label could leave old text behind.
    invalidate();
    width = ToTwips(pixelWidth, form().dpi);
    height = ToTwips(measured.bottom + frame, form().dpi);
    place();
  }

  // The font follows the DPI, so an AutoSize label is measured again; any other label is only
  // placed.
  void dpiChanged() override {
    place();
    fitToCaption();
  }

  void mouse(UINT message, WPARAM keys, POINT at) override {
    const MouseEvent event = ToMouseEvent(message, keys, at);
    switch (message) {
      case WM_LBUTTONDOWN:
        // The check takes the point in the container's coordinates, while `at` is relative to the
        // label. A press that counts as the second of a double click is not also reported as a
        // press.
        if (SecondPressElsewhere(container().hwnd(), InContainer(at))) {
          mouseDoubleClicked();
          return;
        }
        mousePressed(event);
        return;
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
        mousePressed(event);
        return;
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDBLCLK:
        mouseDoubleClicked();
        return;
      default:
        break;
    }
    // Releases end up here. One may come from outside the label, so the position is checked: in a
    // label 100 pixels wide, x = 99 is inside and x = 100 is not. Only a left release inside
    // passes true.
    const RECT area = pixelRect();
    const bool inside =
        at.x >= 0 && at.y >= 0 && at.x < area.right - area.left && at.y < area.bottom - area.top;
    mouseReleased(event, message == WM_LBUTTONUP && inside);
  }

 private:
  POINT InContainer(POINT at) const {
    const RECT area = pixelRect();
    return {area.left + at.x, area.top + at.y};
  }

  // The button stays at its default unless the message names the right or middle one. Mouse
  // messages carry Shift and Ctrl in `keys` but not Alt, so Alt is read from the keyboard state.
  MouseEvent ToMouseEvent(UINT message, WPARAM keys, POINT at) const {
    MouseEvent event;
    if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) event.button = MouseButton::Right;
    if (message == WM_MBUTTONDOWN || message == WM_MBUTTONUP) event.button = MouseButton::Middle;
    event.shift = (keys & MK_SHIFT ? ShiftMask::Shift : ShiftMask::None) |
                  (keys & MK_CONTROL ? ShiftMask::Ctrl : ShiftMask::None) |
                  (GetKeyState(VK_MENU) < 0 ? ShiftMask::Alt : ShiftMask::None);
    event.x = ToTwips(at.x, form().dpi);
    event.y = ToTwips(at.y, form().dpi);
    return event;
  }
};

}  // namespace

PeerPtr MakeLabelPeer(Label& owner, Container& parent) {
  return MakePeer<LabelPeer>(owner, parent);
}

}  // namespace platform::backend
