// What the Win32 driver reads of a form: pixels blitted from its window DC
// once pending paints are done (or from the screen's), its window as the
// window system has it, the controls' rectangles in its client area, and the
// tooltip that the tooltip control finds where the pointer rests.
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <cwchar>
#include <string>

#include "capture.h"
#include "control_window.h"
#include "driver.h"
#include "platform/core/peer_access.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/peer.h"

namespace driver {

namespace {

using platform::backend::FormPeer;
using platform::backend::Peer;

// Paints what waits to be painted, so that what is read is what shows.
void PaintPending(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

Rect ToRect(const RECT& area) {
  return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

// A rectangle in `from`'s client area, in the client area of the form `to`.
Rect InForm(HWND from, RECT area, HWND to) {
  MapWindowPoints(from, to, reinterpret_cast<POINT*>(&area), 2);
  return ToRect(area);
}

}  // namespace

platform::Color PixelAt(const platform::Form& form, int x, int y) {
  const Image shown = Region(form, {x, y, 1, 1});
  return shown.pixels.empty() ? platform::Color{} : shown.pixels.front();
}

Image Region(const platform::Form& form, const Rect& area) {
  const HWND window = WindowOf(form);
  PaintPending(window);
  RECT client{};
  GetClientRect(window, &client);
  const Rect cut = area.intersected(ToRect(client));
  const HDC windowDc = GetDC(window);
  Image image = Capture(cut.width, cut.height, [&](HDC into) {
    BitBlt(into, 0, 0, cut.width, cut.height, windowDc, cut.x, cut.y, SRCCOPY);
  });
  ReleaseDC(window, windowDc);
  return image;
}

Image ScreenArea(const Rect& area) {
  const HDC screenDc = GetDC(nullptr);
  Image image = Capture(area.width, area.height, [&](HDC into) {
    BitBlt(into, 0, 0, area.width, area.height, screenDc, area.x, area.y, SRCCOPY);
  });
  ReleaseDC(nullptr, screenDc);
  return image;
}

Image Screenshot(const platform::Form& form) {
  const Rect client = ClientArea(form);
  return Region(form, {0, 0, client.width, client.height});
}

bool ShownOnScreen(const platform::Form& form) {
  return IsWindowVisible(WindowOf(form)) != FALSE;
}

std::u16string TitleShown(const platform::Form& form) {
  const HWND window = WindowOf(form);
  std::wstring title(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  title.resize(static_cast<std::size_t>(GetWindowTextW(window, title.data(), int(title.size()))));
  return std::u16string(title.begin(), title.end());
}

Rect OuterFrame(const platform::Form& form) {
  RECT outer{};
  GetWindowRect(WindowOf(form), &outer);
  return ToRect(outer);
}

Rect ClientArea(const platform::Form& form) {
  const HWND window = WindowOf(form);
  RECT client{};
  GetClientRect(window, &client);
  return InForm(window, client, HWND_DESKTOP);
}

FrameSize FrameCounted(const platform::Form& form) {
  if (form.BorderStyle() == platform::Border::None) return {};
  constexpr platform::Twips kTwipsPerPixel = 15;  // at the tests' 96 DPI
  const Rect outer = OuterFrame(form);
  const Rect client = ClientArea(form);
  return {kTwipsPerPixel * static_cast<platform::Twips>(outer.width - client.width),
          kTwipsPerPixel * static_cast<platform::Twips>(outer.height - client.height)};
}

const WindowSystem& TheWindowSystem() {
  static const WindowSystem windows{
      .limitsSizes = true, .aboutBoxAddsLines = true, .iconSwapsRedAndBlue = [] {
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
      }()};
  return windows;
}

Rect WorkArea() {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return ToRect(area);
}

void CloseAsUser(platform::Form& form) {
  SendMessageW(WindowOf(form), WM_SYSCOMMAND, SC_CLOSE, 0);
}

Rect RectInForm(const platform::Control& control) {
  const Peer& peer = platform::backend::PeerAccess::Of(control);
  const HWND form = WindowOf(control.ParentForm());
  if (!peer.hwnd()) return InForm(peer.container().hwnd(), peer.pixelRect(), form);
  // A control with a window of its own: where the window system has it.
  RECT outer{};
  GetWindowRect(peer.hwnd(), &outer);
  return InForm(HWND_DESKTOP, outer, form);
}

Rect RectInForm(const platform::Line& line) {
  const Peer& peer = platform::backend::PeerAccess::Of(line);
  const HWND container = peer.container().hwnd();
  return InForm(container, peer.pixelRect(), GetAncestor(container, GA_ROOT));
}

std::u16string ToolTipShown(platform::Control& control) {
  const auto& form =
      static_cast<const FormPeer&>(platform::backend::PeerAccess::Of(control.ParentForm()));
  if (!form.tooltips) return {};
  const Peer& peer = platform::backend::PeerAccess::Of(control);
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  if (peer.hwnd()) {
    // Its window's own tool: drawn controls on it have tools of their own.
    tool.hwnd = peer.container().hwnd();
    tool.uId = reinterpret_cast<UINT_PTR>(peer.hwnd());
  } else {
    // The tool that the tooltip control finds where the pointer rests.
    TTHITTESTINFOW hit{};
    hit.hwnd = MouseWindowOf(control);
    hit.pt = CentreInMouseWindow(control);
    hit.ti.cbSize = sizeof hit.ti;
    if (!SendMessageW(form.tooltips, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit))) return {};
    tool.hwnd = hit.ti.hwnd;
    tool.uId = hit.ti.uId;
  }
  std::wstring text(4096, L'\0');
  tool.lpszText = text.data();
  SendMessageW(form.tooltips, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
  text.resize(std::wcslen(text.c_str()));
  return std::u16string(text.begin(), text.end());
}

}  // namespace driver
