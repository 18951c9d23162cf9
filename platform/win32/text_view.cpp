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
  advances_ = std::make_unique<text::Advances>([dc = measureDc_](std::u16string_view units) {
    SIZE size{};
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(units.data()),
                          static_cast<int>(units.size()), &size);
    return static_cast<double>(size.cx);
  });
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
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const HGDIOBJ oldFont =
        SelectObject(dc, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkColor(dc, backColor_);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, L"", 0, nullptr);
    SetBkMode(dc, TRANSPARENT);
    const int first = std::max<LONG>(0, paint.rcPaint.top) / lineHeight_;
    const int last = static_cast<int>((paint.rcPaint.bottom + lineHeight_ - 1) / lineHeight_);
    for (int row = first; row <= last; ++row) {
      const std::size_t line = topLine_ + static_cast<std::size_t>(row);
      if (!layout_->hasLine(line)) break;
      paintLine(dc, line, row * lineHeight_, client.right);
    }
    BitBlt(screen, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
           paint.rcPaint.bottom - paint.rcPaint.top, dc, paint.rcPaint.left, paint.rcPaint.top,
           SRCCOPY);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  EndPaint(hwnd_, &paint);
}

void TextView::paintLine(HDC dc, std::size_t line, int y, int width) {
  const text::TextBuffer& text = editing_.text();
  const std::size_t start = layout_->lineStart(line);
  const std::size_t end = layout_->lineEnd(line);
  const std::size_t selectionStart = editing_.selectionStart();
  const std::size_t selectionEnd = editing_.selectionEnd();
  const double left = -scrollX_;

  if (selectionStart < end && selectionEnd > start) {
    const std::size_t from = std::max(start, selectionStart);
    const std::size_t to = std::min(end, selectionEnd);
    double right = layout_->xOf(line, to);
    // A selected break shows as a space's width of highlight.
    if (to == end && text.at(end - 1) == text::kBreak) right += advances_->unit(u' ');
    const RECT area{static_cast<LONG>(std::lround(left + layout_->xOf(line, from))), y,
                    static_cast<LONG>(std::lround(left + right)), y + lineHeight_};
    FillRect(dc, &area, GetSysColorBrush(COLOR_HIGHLIGHT));
  }

  // A run of glyphs in one colour, each at the width the layout gave it.
  double runX = 0;
  bool runSelected = false;
  auto flush = [&] {
    if (runUnits_.empty()) return;
    SetTextColor(dc, runSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor_);
    ExtTextOutW(dc, static_cast<int>(std::lround(left + runX)), y, 0, nullptr, runUnits_.data(),
                static_cast<UINT>(runUnits_.size()), runWidths_.data());
    runUnits_.clear();
    runWidths_.clear();
  };

  double x = 0;
  for (std::size_t at = start; at < end && left + x <= width;) {
    const std::size_t length = text::ItemLength(text, at);
    const double next = advances_->after(text, at, length, x);
    const text::ItemKind kind = text::KindOf(text.at(at), length == 2);
    const bool glyph = kind == text::ItemKind::Glyph || kind == text::ItemKind::LoneSurrogate;
    // What lies left of the window, scrolled sideways, is not drawn.
    if (glyph && left + next >= 0) {
      const bool selected = at >= selectionStart && at < selectionEnd;
      if (selected != runSelected) flush();
      if (runUnits_.empty()) {
        runX = x;
        runSelected = selected;
      }
      const auto advance = static_cast<INT>(std::lround(next) - std::lround(x));
      if (kind == text::ItemKind::LoneSurrogate) {
        runUnits_.push_back(static_cast<wchar_t>(text::kReplacement));
        runWidths_.push_back(advance);
      } else {
        for (std::size_t unit = 0; unit < length; ++unit) {
          runUnits_.push_back(static_cast<wchar_t>(text.at(at + unit)));
          runWidths_.push_back(unit == 0 ? advance : 0);
        }
      }
    } else {
      flush();
    }
    x = next;
    at += length;
  }
  flush();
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
