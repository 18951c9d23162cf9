// Form on Win32: a top-level window, overlapped and sizable, or a borderless
// popup; off the taskbar it is a tool window. Outer sizes are the window
// rectangle, frame included; a minimised window reports its normal one.
#include "platform/form.h"

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <algorithm>

#include "platform/application.h"
#include "platform/core/peer_access.h"
#include "platform/text_box.h"
#include "platform/win32/convert.h"
#include "platform/win32/dpi_calls.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/icons.h"
#include "platform/win32/runtime.h"

namespace platform {

using backend::FormPeer;
using backend::ToPixels;
using backend::ToTwips;

namespace {

FormPeer& PeerOf(const Form& form) {
  return static_cast<FormPeer&>(backend::PeerAccess::Of(form));
}

int WidthOf(const RECT& r) {
  return r.right - r.left;
}
int HeightOf(const RECT& r) {
  return r.bottom - r.top;
}

// The frame around a client area of nothing, for this window's styles.
RECT FrameOf(const FormPeer& peer) {
  return backend::FrameForDpi(peer.style(), peer.exStyle(), peer.dpi);
}

SIZE ClientPixels(const FormPeer& peer) {
  if (IsIconic(peer.hwnd())) {
    const RECT outer = peer.normalRect();
    const RECT frame = FrameOf(peer);
    return {WidthOf(outer) - WidthOf(frame), HeightOf(outer) - HeightOf(frame)};
  }
  RECT client;
  GetClientRect(peer.hwnd(), &client);
  return {client.right, client.bottom};
}

// A minimised window takes the size as the one it is restored to, and is
// given it again once restored: Wine restores the size its X window had.
void SetOuterSize(FormPeer& peer, int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (IsIconic(peer.hwnd()) && GetWindowPlacement(peer.hwnd(), &placement)) {
    RECT& normal = placement.rcNormalPosition;
    normal.right = normal.left + width;
    normal.bottom = normal.top + height;
    SetWindowPlacement(peer.hwnd(), &placement);
    peer.sizeWhenRestored = {width, height};
    return;
  }
  SetWindowPos(peer.hwnd(), nullptr, 0, 0, width, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CALLBACK FindFocusable(HWND window, LPARAM found) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  if ((style & WS_TABSTOP) == 0 || !IsWindowVisible(window) || !IsWindowEnabled(window))
    return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

HWND FirstFocusable(HWND form) {
  HWND found = nullptr;
  EnumChildWindows(form, FindFocusable, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Draws `window`'s client area into `dc` where it lies in `form`'s, clipped
// to it, then its visible child windows over it, bottom first.
void DrawWindowTree(HWND form, HWND window, HDC dc) {
  POINT origin{0, 0};
  MapWindowPoints(window, form, &origin, 1);
  RECT client;
  GetClientRect(window, &client);
  const int saved = SaveDC(dc);
  SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
  IntersectClipRect(dc, 0, 0, client.right, client.bottom);
  if (backend::Peer* peer = backend::PeerOfWindow(window)) peer->paintWindow(dc);
  const HWND top = GetWindow(window, GW_CHILD);
  for (HWND child = top ? GetWindow(top, GW_HWNDLAST) : nullptr; child;
       child = GetWindow(child, GW_HWNDPREV)) {
    if (GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) DrawWindowTree(form, child, dc);
  }
  RestoreDC(dc, saved);
}

BOOL CALLBACK CloseIfOwnedBy(HWND window, LPARAM owner) {
  if (GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(owner))
    PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

}  // namespace

Twips Form::Left() const {
  const FormPeer& peer = PeerOf(*this);
  return ToTwips(peer.normalRect().left, peer.dpi);
}
Twips Form::Top() const {
  const FormPeer& peer = PeerOf(*this);
  return ToTwips(peer.normalRect().top, peer.dpi);
}

State Form::WindowState() const {
  const HWND window = PeerOf(*this).hwnd();
  if (IsIconic(window)) return State::Minimized;
  if (IsZoomed(window)) return State::Maximized;
  return State::Normal;
}

void Form::setWindowState(State state) {
  FormPeer& peer = PeerOf(*this);
  const int command = state == State::Minimized   ? SW_MINIMIZE
                      : state == State::Maximized ? SW_MAXIMIZE
                                                  : SW_RESTORE;
  if (IsWindowVisible(peer.hwnd())) {
    ShowWindow(peer.hwnd(), command);
  } else {
    peer.showCommand = command;  // the window shows so
  }
}

WindowHandle Form::hWnd() const {
  return reinterpret_cast<WindowHandle>(PeerOf(*this).hwnd());
}

}  // namespace platform

namespace platform::backend {

PeerPtr MakeFormPeer(Form& owner) {
  return MakePeer<FormPeer>(owner);
}

FormPeer::FormPeer(Form& form) : ContainerPeer(nullptr, nullptr), owner(form) {
  Runtime& runtime = TheRuntime();
  back = static_cast<Color>(GetSysColor(COLOR_BTNFACE));
  CreateWindowExW(exStyle(), kFormClass, L"", style(), CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, nullptr, nullptr, runtime.instance, this);
  if (!hwnd_) throw Error("the system refused to make a window");
  form_ = this;
  dpi = WindowDpi(hwnd_);
  applyIcon();
}

FormPeer::~FormPeer() {
  if (tooltips) DestroyWindow(tooltips);
  tooltips = nullptr;
  // The window goes with the base; first the icons it shows are taken back.
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, 0);
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, 0);
  for (HICON made : {bigIcon, smallIcon})
    if (made) DestroyIcon(made);
  form_ = nullptr;  // the base must not look itself up among its controls
}

DWORD FormPeer::style() const {
  const DWORD frame = border == Border::None ? WS_POPUP : WS_OVERLAPPEDWINDOW;
  return frame | WS_CLIPCHILDREN;
}

DWORD FormPeer::exStyle() const {
  return showInTaskbar ? 0 : WS_EX_TOOLWINDOW;
}

void FormPeer::applyStyles() {
  // The states the window is in stay as they are.
  const auto kept = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)) &
                    (WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE | WS_DISABLED);
  SetWindowLongPtrW(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(style() | kept));
  SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle()));
  SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (widthSet.client || heightSet.client) applyClientSize();
}

// On each axis the client size set last, in the frame of the styles now;
// the other axis keeps its outer size.
void FormPeer::applyClientSize() {
  const RECT frame = FrameOf(*this);
  const RECT outer = normalRect();
  SetOuterSize(*this, widthSet.client ? widthSet.pixels + WidthOf(frame) : WidthOf(outer),
               heightSet.client ? heightSet.pixels + HeightOf(frame) : HeightOf(outer));
}

void FormPeer::applyBack() {
  InvalidateRect(hwnd_, nullptr, FALSE);
}

AxisNow FormPeer::axisNow(Axis axis) const {
  const RECT outerRect = normalRect();
  const SIZE clientSize = ClientPixels(*this);
  const bool width = axis == Axis::Width;
  const int outer = width ? WidthOf(outerRect) : HeightOf(outerRect);
  const int client = static_cast<int>(width ? clientSize.cx : clientSize.cy);
  return {outer, client, ToTwips(outer, dpi), ToTwips(client, dpi), ToTwips(outer - client, dpi)};
}

void FormPeer::resizeClient(Twips width, Twips height) {
  widthSet = {width, ToPixels(width, dpi), true};
  heightSet = {height, ToPixels(height, dpi), true};
  applyClientSize();
}

void FormPeer::resizeOuter(Axis axis, Twips size) {
  if (axis == Axis::Width) {
    widthSet = {size, ToPixels(size, dpi), false};
    SetOuterSize(*this, widthSet.pixels, HeightOf(normalRect()));
  } else {
    heightSet = {size, ToPixels(size, dpi), false};
    SetOuterSize(*this, WidthOf(normalRect()), heightSet.pixels);
  }
}

void FormPeer::showWindow() {
  if (IsWindowVisible(hwnd_)) {
    SetForegroundWindow(hwnd_);
    return;
  }
  if (!everShown) {
    if (startPosition == StartPosition::CenterScreen) centreOnScreen();
    // Laid out before it is on screen, as Qt raises its first show; a
    // different size at the show itself (maximised) resizes again.
    everShown = true;
    raiseResize();
    if (unloaded) return;
  }
  Runtime& runtime = TheRuntime();
  FormPeer* const outer = runtime.firstPictureDue;
  runtime.firstPictureDue = this;
  ShowWindow(hwnd_, showCommand);
  if (runtime.firstPictureDue == this) putWholePicture();  // no paint message came
  runtime.firstPictureDue = outer;
  showCommand = SW_SHOW;
  UpdateWindow(hwnd_);
}

void FormPeer::putWholePicture() {
  Runtime& runtime = TheRuntime();
  if (runtime.firstPictureDue == this) runtime.firstPictureDue = nullptr;
  RECT client;
  GetClientRect(hwnd_, &client);
  if (IsIconic(hwnd_) || client.right <= 0 || client.bottom <= 0) return;
  clientSize = {client.right, client.bottom};
  // Over the child windows too, which the window's own DC leaves out.
  const HDC screen = GetDCEx(hwnd_, nullptr, DCX_CACHE);
  if (!screen) return;
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  DrawWindowTree(hwnd_, hwnd_, memory);
  BitBlt(screen, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(hwnd_, screen);
}

void PutFirstPictureIfDue(HWND window, UINT message) {
  if (message != WM_NCPAINT && message != WM_ERASEBKGND && message != WM_PAINT) return;
  FormPeer* const due = TheRuntime().firstPictureDue;
  if (due && (window == due->hwnd() || IsChild(due->hwnd(), window))) due->putWholePicture();
}

void FormPeer::hideUnloaded() {
  // Its About box goes with it.
  EnumThreadWindows(GetCurrentThreadId(), CloseIfOwnedBy, reinterpret_cast<LPARAM>(hwnd_));
  ShowWindow(hwnd_, SW_HIDE);
}

void FormPeer::sendTitle(std::u16string_view shown) {
  SetWindowTextW(hwnd_, ToWide(shown).c_str());
}

void FormPeer::applyIcon() {
  const IconSet& set = ownIcon ? icon : App().icon;
  const HICON big = MakeIcon(set, SystemMetricForDpi(SM_CXICON, dpi));
  const HICON small = MakeIcon(set, SystemMetricForDpi(SM_CXSMICON, dpi));
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  for (HICON old : {bigIcon, smallIcon})
    if (old) DestroyIcon(old);
  bigIcon = big;
  smallIcon = small;
}

void FormPeer::centreOnScreen() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &monitor)) return;
  const RECT& area = monitor.rcWork;
  RECT outer;
  GetWindowRect(hwnd_, &outer);
  SetWindowPos(hwnd_, nullptr, area.left + (WidthOf(area) - WidthOf(outer)) / 2,
               area.top + (HeightOf(area) - HeightOf(outer)) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT FormPeer::normalRect() const {
  RECT outer{};
  if (IsIconic(hwnd_)) {
    // Not the off-screen placeholder of a minimised window.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (GetWindowPlacement(hwnd_, &placement)) return placement.rcNormalPosition;
  }
  GetWindowRect(hwnd_, &outer);
  return outer;
}

void FormPeer::resizeIfChanged() {
  if (!everShown || !IsWindowVisible(hwnd_)) return;
  const RECT outer = normalRect();
  const SIZE size{WidthOf(outer), HeightOf(outer)};
  const bool minimized = IsIconic(hwnd_) != FALSE;
  if (size.cx == sizeAtLastResize.cx && size.cy == sizeAtLastResize.cy &&
      minimized == minimizedAtLastResize)
    return;
  raiseResize();
}

void FormPeer::raiseResize() {
  const RECT outer = normalRect();
  sizeAtLastResize = {WidthOf(outer), HeightOf(outer)};
  minimizedAtLastResize = IsIconic(hwnd_) != FALSE;
  Raise(*this, [this] { owner.onResize(); });
}

void FormPeer::dpiChanged(int newDpi, const RECT* suggested) {
  dpi = newDpi;
  if (suggested)
    SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, WidthOf(*suggested),
                 HeightOf(*suggested), SWP_NOZORDER | SWP_NOACTIVATE);
  for (Peer* control : std::vector<Peer*>(controls)) control->dpiChanged();
  applyIcon();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT FormPeer::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      owner.Unload();  // the window itself goes with the form, later
      return 0;
    case WM_SIZE:
      if (wParam == SIZE_RESTORED && sizeWhenRestored.cx >= 0) {
        const SIZE wanted = sizeWhenRestored;
        sizeWhenRestored = {-1, -1};
        SetOuterSize(*this, wanted.cx, wanted.cy);
      }
      resizeIfChanged();
      if (wParam != SIZE_MINIMIZED) {
        // Wine puts the part a window grows into on screen, black, before
        // the window's paint: laid out anew, it is drawn whole first.
        const SIZE client{LOWORD(lParam), HIWORD(lParam)};
        if (IsWindowVisible(hwnd_) && (client.cx > clientSize.cx || client.cy > clientSize.cy))
          putWholePicture();
        clientSize = client;
      }
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        // As the user left it, or the first control that takes typing.
        const HWND target = lastFocus && IsWindow(lastFocus) ? lastFocus : FirstFocusable(hwnd_);
        if (target) {
          SetFocus(target);
          return 0;
        }
      }
      break;
    case WM_DPICHANGED:
      dpiChanged(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    default:
      break;
  }
  return ContainerPeer::handle(message, wParam, lParam);
}

void FormPeer::updateToolTip(Peer& control) {
  if (control.toolTip.empty() && !tooltips) return;
  if (!tooltips) {
    tooltips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_,
                               nullptr, TheRuntime().instance, nullptr);
    if (!tooltips) return;
    SendMessageW(tooltips, TTM_SETMAXTIPWIDTH, 0, ToPixels(kTwipsPerInch * 4, dpi));
    for (Peer* other : controls)
      if (other != &control) addToolOf(*other);
  }
  dropToolTip(control);
  addToolOf(control);
}

// A drawn control has a tool even without a tip, an empty one: else the
// pointer on it finds the tool of the window that draws it, and its tip.
void FormPeer::addToolOf(Peer& control) {
  if (!control.visible || !control.container_ptr()) return;
  if (control.toolTip.empty() && control.hwnd()) return;
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_SUBCLASS;
  if (control.hwnd()) {
    tool.uFlags |= TTF_IDISHWND;
    tool.hwnd = control.container().hwnd();
    tool.uId = reinterpret_cast<UINT_PTR>(control.hwnd());
  } else {
    tool.hwnd = control.container().hwnd();
    tool.uId = reinterpret_cast<UINT_PTR>(&control);
    tool.rect = control.pixelRect();
  }
  std::wstring text = ToWide(control.toolTip);
  tool.lpszText = text.data();
  SendMessageW(tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void FormPeer::dropToolTip(Peer& control) {
  if (!tooltips) return;
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  if (!control.container_ptr()) return;
  tool.hwnd = control.container().hwnd();
  if (control.hwnd()) {
    tool.uId = reinterpret_cast<UINT_PTR>(control.hwnd());
  } else {
    tool.uId = reinterpret_cast<UINT_PTR>(&control);
  }
  SendMessageW(tooltips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace platform::backend
