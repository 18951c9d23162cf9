// What every control shares on Win32: geometry in twips, visibility,
// tooltips, and the containers (forms and frames) that draw their labels,
// shapes and lines in creation order and pass them the mouse.
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <algorithm>

#include "platform/core/peer_access.h"
#include "platform/form.h"
#include "platform/win32/accessible.h"
#include "platform/win32/convert.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/gdi.h"

namespace platform::backend {

namespace {

// The window property that leads from a control's window back to its peer: adoptWindow sets it,
// disownWindow removes it and PeerOfWindow reads it.
constexpr wchar_t kPeerProperty[] = L"ZuruvarPeer";

bool IsPress(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}
bool IsRelease(UINT message) {
  return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}
// Kept apart from IsPress, so mouseMessage starts no capture for a double click and simply passes
// it to the label.
bool IsDoubleClick(UINT message) {
  return message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
}

}  // namespace

Peer::Peer(FormPeer* form, ContainerPeer* container) : form_(form), container_(container) {
  if (form_) form_->controls.push_back(this);
}

// disownWindow clears the handle and the property before DestroyWindow runs, so messages sent
// during the destruction no longer find this peer.
Peer::~Peer() {
  if (form_) {
    form_->dropToolTip(*this);
    std::erase(form_->controls, this);
  }
  if (hwnd_) DestroyWindow(disownWindow());
}

// Position and size are converted separately, so the pixel size does not depend on where the
// control stands. At 96 dpi a pixel is 15 twips: left 150 and width 1500 give x 10 and a right
// edge at 110.
RECT Peer::pixelRect() const {
  const int dpi = form_ ? form_->dpi : kDefaultDpi;
  const int x = ToPixels(left, dpi);
  const int y = ToPixels(top, dpi);
  return {x, y, x + ToPixels(width, dpi), y + ToPixels(height, dpi)};
}

void Peer::place() {
  if (hwnd_) {
    const RECT area = pixelRect();
    SetWindowPos(hwnd_, nullptr, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  } else {
    // Only the new area is marked here. What the control covered before has to be invalidated
    // before its geometry changes.
    invalidate();
  }
  // A drawn control's tool, empty or not, follows it.
  if (form_ && (!toolTip.empty() || !hwnd_)) form_->updateToolTip(*this);
}

// Hiding and showing both mark the area, since invalidate does not look at `visible`. SW_SHOWNA
// shows the window without activating it.
void Peer::setVisible(bool shown) {
  if (!shown) invalidate();
  visible = shown;
  if (hwnd_) ShowWindow(hwnd_, shown ? SW_SHOWNA : SW_HIDE);
  if (shown) invalidate();
  if (form_) form_->updateToolTip(*this);
}

// Needs a form, unlike place and setVisible, which check for one.
void Peer::showToolTip() {
  form_->updateToolTip(*this);
}

void Peer::raiseAboveSiblings() {
  if (hwnd_) {
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  } else {
    // Raises it among the drawn controls only; child windows still cover it. A control without a
    // window must have a container here.
    container_->bringToFront(*this);
  }
}

PeerCore& CoreOf(Peer& peer) {
  return peer;
}

// Does nothing for a control with its own window, or before the container has one. No erase is
// asked for, as paintClient fills the background.
void Peer::invalidate() const {
  if (hwnd_ || !container_ || !container_->hwnd()) return;
  const RECT area = pixelRect();
  InvalidateRect(container_->hwnd(), &area, FALSE);
}

void Peer::adoptWindow(HWND window) {
  hwnd_ = window;
  SetPropW(window, kPeerProperty, this);
}

// Only cuts the tie: the window lives on, and the caller has to destroy it.
HWND Peer::disownWindow() {
  const HWND window = hwnd_;
  if (window) RemovePropW(window, kPeerProperty);
  hwnd_ = nullptr;
  return window;
}

Peer* PeerOfWindow(HWND window) {
  return static_cast<Peer*>(GetPropW(window, kPeerProperty));
}

ContainerPeer::~ContainerPeer() {
  // The window hears nothing more of a peer half destroyed.
  if (hwnd_) SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
}

void ContainerPeer::addDrawn(Peer& child) {
  drawn.push_back(&child);
}

void ContainerPeer::removeDrawn(Peer& child) {
  child.invalidate();
  std::erase(drawn, &child);
  // Otherwise the next mouse message would go to a control that is no longer here.
  if (pressed == &child) pressed = nullptr;
}

// The order of `drawn` is the painting order, last on top, and also the screen readers' numbering.
// Raising A in A, B, C gives B, C, A, so A goes from id 1 to 3.
void ContainerPeer::bringToFront(Peer& child) {
  std::erase(drawn, &child);
  drawn.push_back(&child);
  child.invalidate();
}

// Searches from the top down. Hidden controls and those that take no mouse are passed over, so a
// label beneath them is still found.
Peer* ContainerPeer::labelAt(POINT at) const {
  for (auto child = drawn.rbegin(); child != drawn.rend(); ++child) {
    if (!(*child)->visible || !(*child)->takesMouse()) continue;
    const RECT area = (*child)->pixelRect();
    if (PtInRect(&area, at)) return *child;
  }
  return nullptr;
}

void ContainerPeer::paintClient(HDC dc, const RECT& client) {
  Fill(dc, client, backColor());
  for (Peer* child : drawn)
    if (child->visible) child->paint(dc);
  // A frame's single line; a sizable form's frame is the window system's.
  if (singleLine()) Edges(dc, client, rgb(0, 0, 0));
}

void ContainerPeer::paintWindow(HDC dc) {
  RECT client;
  GetClientRect(hwnd_, &client);
  paintClient(dc, client);
}

void ContainerPeer::paint() {
  PAINTSTRUCT paint;
  // Called even when nothing is dirty: it validates the window, without which Windows would keep
  // sending WM_PAINT.
  const HDC screen = BeginPaint(hwnd_, &paint);
  RECT client;
  GetClientRect(hwnd_, &client);
  // Drawn off screen, then copied: moving shapes do not flicker.
  const RECT& dirty = paint.rcPaint;
  const int width = dirty.right - dirty.left;
  const int height = dirty.bottom - dirty.top;
  if (width > 0 && height > 0) {
    const HDC memory = CreateCompatibleDC(screen);
    // Made to match the screen, not the memory context, which starts out with a monochrome bitmap.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    // Lets paintClient work in client coordinates on a bitmap only as large as the dirty part:
    // with that part at (40, 30), client pixel (40, 30) lands on bitmap pixel (0, 0).
    SetViewportOrgEx(memory, -dirty.left, -dirty.top, nullptr);
    paintClient(memory, client);
    // BitBlt reads its source in logical coordinates, so the shift must be undone before copying
    // from (0, 0).
    SetViewportOrgEx(memory, 0, 0, nullptr);
    BitBlt(screen, dirty.left, dirty.top, width, height, memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a context.
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
  }
  EndPaint(hwnd_, &paint);
}

void ContainerPeer::mouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The coordinates are signed: with the mouse captured, a point 5 pixels left of the window
  // arrives as 0xFFFB and must become -5.
  const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  // Until the release, the pressed label gets the messages even when the pointer has left it. This
  // is read before ReleaseCapture, whose WM_CAPTURECHANGED clears `pressed` at once.
  Peer* target = pressed && !IsPress(message) ? pressed : labelAt(at);
  if (IsPress(message)) {
    pressed = target;
    if (target) SetCapture(hwnd_);
  } else if (IsRelease(message)) {
    if (pressed) ReleaseCapture();
    pressed = nullptr;
  }
  if (!target) return;
  const RECT area = target->pixelRect();
  target->mouse(message, wParam, {at.x - area.left, at.y - area.top});
}

LRESULT ContainerPeer::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the paint fills the background itself
    case WM_PAINT:
      paint();
      return 0;
    case WM_COMMAND:
      // Controls send their handle in lParam; menus and accelerators send 0.
      if (lParam) {
        if (Peer* child = PeerOfWindow(reinterpret_cast<HWND>(lParam)))
          child->command(HIWORD(wParam));
      }
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (Peer* child = PeerOfWindow(reinterpret_cast<HWND>(lParam))) {
        // Without a brush from the child, the system's default colours apply.
        if (HBRUSH brush = child->colors(reinterpret_cast<HDC>(wParam)))
          return reinterpret_cast<LRESULT>(brush);
      }
      break;
    case WM_CAPTURECHANGED:
      pressed = nullptr;
      return 0;
    case WM_GETOBJECT:
      if (const LRESULT object = AnswerGetObject(hwnd_, wParam, lParam)) return object;
      break;
    default:
      if (IsPress(message) || IsRelease(message) || IsDoubleClick(message)) {
        mouseMessage(message, wParam, lParam);
        return 0;
      }
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Whoever creates the window must pass its peer as the creation parameter. Messages that come
  // before this one find no peer and get the default handling below.
  if (message == WM_NCCREATE) {
    auto* peer =
        static_cast<ContainerPeer*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
    peer->adoptWindow(hwnd);
  }
  auto* peer = reinterpret_cast<ContainerPeer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Also catches a peer that has disowned this window, whose handle no longer matches.
  if (!peer || peer->hwnd() != hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
  PutFirstPictureIfDue(hwnd, message);
  return peer->handle(message, wParam, lParam);
}

ContainerPeer& PeerOf(Container& container) {
  return static_cast<ContainerPeer&>(PeerAccess::OfContainer(container));
}

FormPeer& FormOf(Container& container) {
  return static_cast<FormPeer&>(PeerAccess::Of(container.ParentForm()));
}

}  // namespace platform::backend
