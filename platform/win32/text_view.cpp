// TextView: the window, the text's layout and painting, the scroll bars, the
// caret and the clipboard. Input is in text_view_input.cpp.
#include "platform/win32/text_view.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/text/line_breaks.h"
#include "platform/win32/clipboard.h"
#include "platform/win32/runtime.h"

namespace platform::backend {

namespace {

// What one idle slice lays out of a long text that is not on screen.
constexpr std::size_t kIdleSlice = 1 << 18;
constexpr UINT_PTR kIdleLayoutTimer = 1;

}  // namespace

TextView::TextView(HWND parent, DWORD style, const RECT& area) {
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
  editing_.onChange = [this](const text::Change& change) { afterChange(change); };
  rebuildMetrics();
  hwnd_ =
      CreateWindowExW(0, kTextViewClass, L"", style, area.left, area.top, area.right - area.left,
                      area.bottom - area.top, parent, nullptr, instance, this);
  if (hwnd_) {
    layout_->setWidth(textWidth());
    updateScrollRange();
  }
}

TextView::~TextView() {
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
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
  return view->handle(message, wParam, lParam);
}

void TextView::rebuildMetrics() {
  SelectObject(measureDc_, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(measureDc_, &metrics);
  lineHeight_ = std::max<int>(1, metrics.tmHeight);
  layout_.reset();
  advances_.reset();
  SIZE space{};
  GetTextExtentPoint32W(measureDc_, L" ", 1, &space);
  shaper_ = std::make_unique<TextLineShaper>(measureDc_, 8 * space.cx);
  advances_ = std::make_unique<text::Advances>(*shaper_);
  layout_ = std::make_unique<text::TextLayout>(editing_.text(), *advances_);
  if (!hwnd_) return;
  layout_->setWidth(textWidth());
  if (focused_) {
    DestroyCaret();
    CreateCaret(hwnd_, nullptr, 1, lineHeight_);
    ShowCaret(hwnd_);
  }
  ensureCursorVisible();
  placeCaret();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

double TextView::textWidth() const {
  if (!wrapping_ || !multiLine_) return 0;
  RECT client{};
  GetClientRect(hwnd_, &client);
  // A window with no room shows nothing: laying it out a unit a line would
  // only cost time and memory.
  return client.right > 1 ? client.right - 1.0 : 0.0;
}

std::u16string TextView::textWithCrLf() const {
  const text::TextBuffer& store = editing_.text();
  std::u16string out;
  out.reserve(store.size() + store.breakCount());
  text::AppendWithCrLf(store.firstPart(), out);
  text::AppendWithCrLf(store.secondPart(), out);
  return out;
}

void TextView::setAll(std::u16string_view text) {
  editing_.setAll(text);
}

void TextView::setMultiLine(bool multiLine) {
  multiLine_ = multiLine;
  layout_->setWidth(textWidth());
  updateScrollRange();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void TextView::setWrapping(bool wrapping) {
  wrapping_ = wrapping;
  scrollX_ = 0;
  layout_->setWidth(textWidth());
  updateScrollRange();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void TextView::setVerticalBar(bool shown) {
  verticalBar_ = shown;
  updateScrollRange();
}

void TextView::setFont(HFONT font) {
  font_ = font;
  rebuildMetrics();
}

void TextView::setColors(COLORREF text, COLORREF back) {
  textColor_ = text;
  backColor_ = back;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void TextView::afterChange(const text::Change& change) {
  layout_->update(change.position, change.removed.size(), change.inserted);
  updateScrollRange();
  afterCursorMove();
  onEdited();
}

void TextView::afterCursorMove() {
  goalX_ = -1;
  ensureCursorVisible();
  placeCaret();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

int TextView::visibleLines() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  return std::max(1, static_cast<int>(client.bottom / lineHeight_));
}

void TextView::updateScrollRange() {
  if (!hwnd_) return;
  const auto lines = static_cast<int>(std::min<std::size_t>(layout_->lineCount(), INT_MAX));
  if (verticalBar_) {
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    // Always shown, disabled when all fits: a bar that came and went would
    // change the width, and with it the wrapping, as the text grew.
    bar.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    bar.nMin = 0;
    bar.nMax = std::max(0, lines - 1);
    bar.nPage = static_cast<UINT>(visibleLines());
    bar.nPos = static_cast<int>(std::min<std::size_t>(topLine_, INT_MAX));
    SetScrollInfo(hwnd_, SB_VERT, &bar, TRUE);
  }
  if (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_HSCROLL) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    bar.nMax = std::max<int>(scrollX_ + client.right, client.right);
    bar.nPage = static_cast<UINT>(std::max<LONG>(1, client.right));
    bar.nPos = scrollX_;
    SetScrollInfo(hwnd_, SB_HORZ, &bar, TRUE);
  }
  if (layout_->complete()) {
    KillTimer(hwnd_, kIdleLayoutTimer);
  } else {
    SetTimer(hwnd_, kIdleLayoutTimer, USER_TIMER_MINIMUM, nullptr);
  }
}

void TextView::continueLayout() {
  layout_->layOutSome(kIdleSlice);
  updateScrollRange();
}

void TextView::scrollTo(std::ptrdiff_t line) {
  const auto lines = static_cast<std::ptrdiff_t>(layout_->lineCount());
  const std::ptrdiff_t last = std::max<std::ptrdiff_t>(0, lines - visibleLines());
  topLine_ = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(line, 0, last));
  updateScrollRange();
  placeCaret();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void TextView::ensureCursorVisible() {
  const std::size_t line = layout_->lineOf(editing_.cursor());
  const auto shown = static_cast<std::size_t>(visibleLines());
  if (line < topLine_) {
    topLine_ = line;
  } else if (line >= topLine_ + shown) {
    topLine_ = line + 1 - shown;
  }
  if (!wrapping_ || !multiLine_) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    const int x = static_cast<int>(layout_->xOf(line, editing_.cursor()));
    const int shown = static_cast<int>(client.right);
    // A third of the window's width at a time, as the system's edit control.
    if (x < scrollX_) scrollX_ = std::max(0, x - shown / 3);
    if (x >= scrollX_ + shown) scrollX_ = x - shown + shown / 3;
  }
  updateScrollRange();
}

void TextView::placeCaret() {
  if (!focused_) return;
  const std::size_t line = layout_->lineOf(editing_.cursor());
  const double x = layout_->xOf(line, editing_.cursor()) - scrollX_;
  const auto row = static_cast<std::ptrdiff_t>(line) - static_cast<std::ptrdiff_t>(topLine_);
  // Off the window when its line is scrolled away.
  const bool shown = row >= 0 && row <= visibleLines();
  SetCaretPos(shown ? static_cast<int>(std::lround(x)) : -32000,
              shown ? static_cast<int>(row) * lineHeight_ : -32000);
}

void TextView::paint() {
  PAINTSTRUCT paint{};
  const HDC screen = BeginPaint(hwnd_, &paint);
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (client.right > 0 && client.bottom > 0) {
    // Drawn into a bitmap first, so that nothing flickers.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ oldBitmap = SelectObject(measureDc_, bitmap);
    SetBkColor(measureDc_, backColor_);
    ExtTextOutW(measureDc_, 0, 0, ETO_OPAQUE, &client, L"", 0, nullptr);
    SetBkMode(measureDc_, TRANSPARENT);
    SetTextColor(measureDc_, textColor_);
    const int first = std::max<LONG>(0, paint.rcPaint.top) / lineHeight_;
    const int last = static_cast<int>((paint.rcPaint.bottom + lineHeight_ - 1) / lineHeight_);
    for (int row = first; row <= last; ++row) {
      const std::size_t line = topLine_ + static_cast<std::size_t>(row);
      if (!layout_->hasLine(line)) break;
      paintLine(line, row * lineHeight_, client.right);
    }
    BitBlt(screen, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
           paint.rcPaint.bottom - paint.rcPaint.top, measureDc_, paint.rcPaint.left,
           paint.rcPaint.top, SRCCOPY);
    SelectObject(measureDc_, oldBitmap);
    DeleteObject(bitmap);
  }
  EndPaint(hwnd_, &paint);
}

void TextView::paintLine(std::size_t line, int y, int width) {
  const text::TextBuffer& text = editing_.text();
  const std::size_t start = layout_->lineStart(line);
  const std::size_t end = layout_->lineEnd(line);
  text::LinePaint paint;
  paint.left = -scrollX_;
  paint.top = y;
  paint.height = lineHeight_;
  paint.rightEdge = width;
  paint.selectionStart = std::clamp(editing_.selectionStart(), start, end);
  paint.selectionEnd = std::clamp(editing_.selectionEnd(), start, end);
  paint.breakSelected = end > start && text.at(end - 1) == text::kBreak &&
                        editing_.selectionStart() < end && editing_.selectionEnd() >= end;
  shaper_->draw(text, *advances_, start, end, paint);
}

void TextView::copy() {
  if (!editing_.hasSelection()) return;
  // Windows' text on the clipboard has CR LF breaks.
  std::u16string units;
  text::AppendWithCrLf(editing_.selectedText(), units);
  PutTextOnClipboard(hwnd_, units);
}

void TextView::cut() {
  copy();
  deleteSelection();
}

void TextView::paste() {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(hwnd_)) return;
  std::u16string units;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* memory = static_cast<const char16_t*>(GlobalLock(data))) {
      // The text ends at its first NUL, and never runs past its memory.
      const std::size_t room = GlobalSize(data) / sizeof(char16_t);
      const std::size_t length = std::find(memory, memory + room, u'\0') - memory;
      units.assign(memory, length);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  if (!units.empty()) editing_.paste(units);
}

void TextView::undo() {
  editing_.undo();
}

void TextView::redo() {
  editing_.redo();
}

void TextView::deleteSelection() {
  editing_.removeSelection();
}

void TextView::selectAll() {
  editing_.selectAll();
  afterCursorMove();
}

}  // namespace platform::backend
