// TextView: the window and the editor's surface on Win32: metrics, painting,
// the caret, the scroll bars, the clipboard and the timers. The translation
// of messages is in text_view_input.cpp, a line's shaping and drawing in
// text_line_shaper.cpp.
#include "platform/win32/text_view.h"

#include <imm.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/text/line_breaks.h"
#include "platform/win32/clipboard.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/runtime.h"

namespace platform::backend {

namespace {

constexpr UINT_PTR kIdleLayoutTimer = 1;
constexpr UINT_PTR kAutoScrollTimer = 2;
constexpr UINT kAutoScrollMs = 50;
// The system's edit control puts a tab stop every eight average characters.
constexpr int kCharactersPerTab = 8;

int Clamped(double value) {
  return static_cast<int>(std::clamp<double>(value, 0, INT_MAX));
}

}  // namespace

// The view's own clients of the editor: screen readers, told as the system's
// edit control tells them (its value changed, its selection moved), and the
// box's Change.
class TextView::Listener : public text::EditorClient {
 public:
  explicit Listener(TextView& view) : view_(view) {}
  void textChanged(const text::Change&) override {
    if (view_.hwnd_)
      NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, view_.hwnd_, OBJID_CLIENT, CHILDID_SELF);
    view_.onEdited();
  }
  void selectionChanged() override {
    if (view_.hwnd_)
      NotifyWinEvent(EVENT_OBJECT_TEXTSELECTIONCHANGED, view_.hwnd_, OBJID_CLIENT, CHILDID_SELF);
  }

 private:
  TextView& view_;
};

TextView::TextView(HWND parent, DWORD style, const RECT& area)
    : listener_(std::make_unique<Listener>(*this)) {
  const HINSTANCE instance = TheRuntime().instance;
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXW viewClass{};
    viewClass.cbSize = sizeof viewClass;
    viewClass.hInstance = instance;
    viewClass.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    viewClass.lpfnWndProc = &TextView::Proc;
    // Double clicks come as their own message, to select a word.
    viewClass.style = CS_DBLCLKS;
    viewClass.lpszClassName = kTextViewClass;
    registered = RegisterClassExW(&viewClass) != 0;
  }
  measureDc_ = CreateCompatibleDC(nullptr);
  rebuildMetrics();
  hwnd_ =
      CreateWindowExW(0, kTextViewClass, L"", style, area.left, area.top, area.right - area.left,
                      area.bottom - area.top, parent, nullptr, instance, this);
  // Screen readers' ranges follow an edit before the box's Change can edit
  // again.
  if (hwnd_) {
    automation_ = std::make_unique<TextViewAutomation>(*this);
    editor_.addClient(*automation_);
  }
  editor_.addClient(*listener_);
  if (!hwnd_) return;
  dragDrop_ = std::make_unique<TextDragDrop>(hwnd_, editor_);
  updateViewSize();
}

TextView::~TextView() {
  editor_.removeClient(*listener_);
  if (automation_) {
    editor_.removeClient(*automation_);
    automation_->disconnect();
  }
  dragDrop_.reset();
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    const HWND window = hwnd_;
    hwnd_ = nullptr;
    DestroyWindow(window);
  }
  if (measureDc_) DeleteDC(measureDc_);
}

TextView* TextView::FromWindow(HWND window) {
  wchar_t name[64] = {};
  if (!window || !GetClassNameW(window, name, 64) || std::wstring_view(name) != kTextViewClass)
    return nullptr;
  return reinterpret_cast<TextView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK TextView::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* view = reinterpret_cast<TextView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!view || !view->hwnd_) return DefWindowProcW(window, message, wParam, lParam);
  PutFirstPictureIfDue(window, message);
  return view->handle(message, wParam, lParam);
}

void TextView::rebuildMetrics() {
  SelectObject(measureDc_, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(measureDc_, &metrics);
  const int average = std::max<int>(1, metrics.tmAveCharWidth);
  // The old shaper goes once the editor has let go of it.
  auto shaper = std::make_unique<TextLineShaper>(measureDc_, kCharactersPerTab * average);
  text::EditorFont editorFont;
  editorFont.shaper = shaper.get();
  editorFont.lineHeight = std::max<int>(1, metrics.tmHeight);
  editorFont.tabStop = kCharactersPerTab * average;
  editorFont.averageCharWidth = average;
  editor_.setFont(std::move(editorFont));
  shaper_ = std::move(shaper);
  if (focused_) {
    DestroyCaret();
    showCaret();
  }
}

void TextView::updateViewSize() {
  RECT client{};
  GetClientRect(hwnd_, &client);
  editor_.setViewSize(client.right, client.bottom);
}

void TextView::setVerticalBar(bool shown) {
  verticalBar_ = shown;
  editor_.ensureCursorVisible();
}

void TextView::setFont(HFONT font) {
  font_ = font;
  rebuildMetrics();
}

void TextView::setColors(COLORREF text, COLORREF back) {
  textColor_ = text;
  backColor_ = back;
  invalidate();
}

void TextView::showCaret() {
  CreateCaret(hwnd_, nullptr, 1, lineHeight());
  SetCaretPos(caret_.x, caret_.y);
  ShowCaret(hwnd_);
}

void TextView::paint() {
  PAINTSTRUCT paint{};
  const HDC screen = BeginPaint(hwnd_, &paint);
  paintArea(screen, paint.rcPaint);
  EndPaint(hwnd_, &paint);
}

void TextView::paintInto(HDC dc) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  paintArea(dc, client);
}

void TextView::paintArea(HDC screen, const RECT& dirty) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  // Drawn into a bitmap first, so that nothing flickers; in the DC the
  // shaper's analyses were made in, which keeps the font.
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  const HGDIOBJ oldBitmap = SelectObject(measureDc_, bitmap);
  SetBkColor(measureDc_, backColor_);
  ExtTextOutW(measureDc_, 0, 0, ETO_OPAQUE, &client, L"", 0, nullptr);
  SetBkMode(measureDc_, TRANSPARENT);
  SetTextColor(measureDc_, textColor_);
  painting_ = true;
  editor_.paint(std::max<LONG>(0, dirty.top), dirty.bottom);
  painting_ = false;
  BitBlt(screen, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top,
         measureDc_, dirty.left, dirty.top, SRCCOPY);
  SelectObject(measureDc_, oldBitmap);
  DeleteObject(bitmap);
}

void TextView::paintLine(const text::ScreenLine& line, const text::LinePaint& paint) {
  if (painting_) shaper_->draw(line, editor_.advances(), paint);
}

void TextView::invalidate() {
  if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void TextView::placeCaret(const text::Rect& caret, bool shown) {
  caret_ = shown ? POINT{static_cast<LONG>(std::lround(caret.x)),
                         static_cast<LONG>(std::lround(caret.y))}
                 : POINT{-32000, -32000};  // off the window when its line is scrolled away
  if (focused_) SetCaretPos(caret_.x, caret_.y);
  if (composing_) placeInputMethodWindows();
}

void TextView::placeInputMethodWindows() {
  const HIMC context = ImmGetContext(hwnd_);
  if (!context) return;
  COMPOSITIONFORM composition{};
  composition.dwStyle = CFS_POINT;
  composition.ptCurrentPos = caret_;
  ImmSetCompositionWindow(context, &composition);
  LOGFONTW font{};
  if (GetObjectW(font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT),
                 sizeof font, &font))
    ImmSetCompositionFontW(context, &font);
  CANDIDATEFORM candidates{};
  candidates.dwStyle = CFS_CANDIDATEPOS;
  candidates.ptCurrentPos = {caret_.x, caret_.y + lineHeight()};
  ImmSetCandidateWindow(context, &candidates);
  ImmReleaseContext(hwnd_, context);
}

void TextView::setScrollBars(const text::ScrollBars& bars) {
  if (!hwnd_) return;
  if (verticalBar_) {
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    // Always shown, disabled when all fits: a bar that came and went would
    // change the width, and with it the wrapping, as the text grew.
    bar.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    bar.nMin = 0;
    bar.nMax = std::max(0, Clamped(static_cast<double>(bars.lines)) - 1);
    bar.nPage = static_cast<UINT>(Clamped(static_cast<double>(bars.page)));
    bar.nPos = Clamped(static_cast<double>(bars.top));
    SetScrollInfo(hwnd_, SB_VERT, &bar, TRUE);
  }
  if (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_HSCROLL) {
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    bar.nMax = Clamped(std::ceil(bars.width));
    bar.nPage = static_cast<UINT>(std::max(1, Clamped(bars.pageWidth)));
    bar.nPos = Clamped(std::round(bars.x));
    SetScrollInfo(hwnd_, SB_HORZ, &bar, TRUE);
  }
}

std::optional<std::u16string> TextView::clipboardText() {
  return ReadTextFromClipboard(hwnd_);
}

bool TextView::clipboardHasText() {
  return IsClipboardFormatAvailable(CF_UNICODETEXT);
}

void TextView::setClipboardText(std::u16string_view text) {
  // Windows' text on the clipboard has CR LF breaks.
  std::u16string units;
  text::AppendWithCrLf(text, units);
  PutTextOnClipboard(hwnd_, units);
}

void TextView::setIdleLayout(bool running) {
  if (!hwnd_) return;
  if (running) {
    SetTimer(hwnd_, kIdleLayoutTimer, USER_TIMER_MINIMUM, nullptr);
  } else {
    KillTimer(hwnd_, kIdleLayoutTimer);
  }
}

void TextView::setAutoScroll(bool running) {
  if (!hwnd_) return;
  if (running) {
    SetTimer(hwnd_, kAutoScrollTimer, kAutoScrollMs, nullptr);
  } else {
    KillTimer(hwnd_, kAutoScrollTimer);
  }
}

text::DropEffect TextView::dragText(std::u16string_view text) {
  return dragDrop_ ? dragDrop_->dragOut(text) : text::DropEffect::None;
}

void TextView::beep() {
  MessageBeep(MB_OK);
}

}  // namespace platform::backend
