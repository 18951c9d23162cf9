// TextBox on Win32: the system's EDIT control, multi-line with a vertical
// scroll bar, wrapping, no border and no length limit. The EDIT keeps a set
// or pasted lone CR, lone LF or line separator as it is, so every break is
// made CR LF here on the way in: on set, on paste and on typing. It holds no
// NUL (its buffer ends at one): a NUL comes in as U+FFFD, which counts the
// same, and the text after it is kept.
//
// The EDIT raises no change on WM_SETTEXT that we can tell from the user's, so
// setText raises onChange itself, also for the same text.
//
// Wrapping: the EDIT lays out a wrapped line in time that grows faster than
// the line (a set line of 100 k units takes seconds under Wine, of 1 M
// minutes). So a box whose set or pasted text has a line longer than
// kLongLine stops wrapping and scrolls sideways instead, which takes linear
// time; setting the text decides afresh.
#include "platform/text_box.h"

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <algorithm>

#include "platform/win32/convert.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/gdi.h"
#include "platform/win32/runtime.h"

namespace platform {

namespace {

constexpr char16_t kLineSeparator = u'\u2028';
constexpr char16_t kParagraphSeparator = u'\u2029';
constexpr wchar_t kReplacement = L'\uFFFD';
constexpr wchar_t kCtrlA = 1;
constexpr UINT_PTR kSubclassId = 1;
constexpr std::size_t kLongLine = 10000;

// The length of the longest line of a text whose breaks are CR LF.
std::size_t LongestLine(std::wstring_view text) {
  std::size_t longest = 0;
  std::size_t current = 0;
  for (const wchar_t unit : text) {
    if (unit == L'\r' || unit == L'\n') {
      current = 0;
    } else {
      longest = std::max(longest, ++current);
    }
  }
  return longest;
}

// What goes into the EDIT: every break CR LF, no NUL.
std::wstring ForEdit(std::u16string_view text) {
  std::wstring out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u'\r') {
      out += L"\r\n";
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else if (unit == u'\n' || unit == kLineSeparator || unit == kParagraphSeparator) {
      out += L"\r\n";
    } else if (unit == 0) {
      out += kReplacement;
    } else {
      out += static_cast<wchar_t>(unit);
    }
  }
  return out;
}

std::u16string ClipboardText(HWND owner) {
  std::u16string text;
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
      // The clipboard's text ends at its first NUL, and never runs past the
      // memory it has.
      const std::size_t room = GlobalSize(data) / sizeof(char16_t);
      std::size_t length = 0;
      while (length < room && units[length] != 0) ++length;
      text.assign(units, length);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

class TextBoxPeer : public backend::Peer {
 public:
  TextBoxPeer(backend::FormPeer* form, backend::ContainerPeer* container, TextBox& owner)
      : Peer(form, container), owner_(owner) {
    create(L"");
  }
  ~TextBoxPeer() override { release(); }

  bool settingText = false;
  bool longLines = false;  // not wrapping, for a very long line
  Color back = rgb(255, 255, 255);
  Color fore = rgb(0, 0, 0);
  Border border = Border::None;
  bool multiLine = true;
  Scroll bars = Scroll::Vertical;
  FontSpec fontSpec;

  DWORD style() const {
    const bool horizontal = bars == Scroll::Horizontal || bars == Scroll::Both;
    const bool vertical = bars == Scroll::Vertical || bars == Scroll::Both;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | ES_NOHIDESEL;
    if (visible) style |= WS_VISIBLE;
    if (multiLine) style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (!multiLine || horizontal || longLines) style |= ES_AUTOHSCROLL;
    if (horizontal || (multiLine && longLines)) style |= WS_HSCROLL;
    if (vertical) style |= WS_VSCROLL;
    if (border != Border::None) style |= WS_BORDER;
    return style;
  }

  // Wrapping and the multi-line mode are fixed when an EDIT is made: a new
  // one takes the old one's text, selection and place.
  void remake() {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    remakeWith(backend::ToWide(owner_.Text()).c_str());
    SendMessageW(hwnd_, EM_SETSEL, start, end);
  }
  void remakeWith(const wchar_t* text) {
    const bool focused = GetFocus() == hwnd_;
    release();
    create(text);
    if (focused) SetFocus(hwnd_);
  }

  // Before `units` goes in: stops wrapping for a very long line, or (for a
  // whole new text) wraps again without one.
  void prepareFor(std::wstring_view units, bool wholeText) {
    const bool longLine = LongestLine(units) > kLongLine;
    if (longLine == longLines || (!longLine && !wholeText)) return;
    longLines = longLine;
    if (wholeText) {
      remakeWith(L"");  // the new text follows
    } else {
      remake();
    }
  }

  void raiseChange() {
    backend::Raise(form(), [this] { owner_.onChange(); });
  }

  void command(WORD code) override {
    if (code == EN_CHANGE && !settingText) raiseChange();
    if (code == EN_SETFOCUS) form().lastFocus = hwnd_;
  }

  HBRUSH colors(HDC dc) override {
    SetTextColor(dc, backend::ToColorRef(fore));
    SetBkColor(dc, backend::ToColorRef(back));
    return backend::BrushFor(back);
  }

  void applyFont() {
    SendMessageW(hwnd_, WM_SETFONT,
                 reinterpret_cast<WPARAM>(backend::FontFor(fontSpec, form().dpi)), TRUE);
  }

  void dpiChanged() override {
    applyFont();
    place();
  }

  // Puts a text in at the caret as the user's own edit, undoable.
  void insert(std::u16string_view text) {
    const std::wstring units = ForEdit(text);
    prepareFor(units, false);
    SendMessageW(hwnd_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(units.c_str()));
  }

 private:
  void create(const wchar_t* text) {
    const RECT area = pixelRect();
    const HWND window =
        CreateWindowExW(0, WC_EDITW, text, style(), area.left, area.top, area.right - area.left,
                        area.bottom - area.top, container().hwnd(), nullptr,
                        backend::TheRuntime().instance, nullptr);
    if (!window) throw Error("the system refused to make a text box");
    adoptWindow(window);
    SendMessageW(window, EM_SETLIMITTEXT, 0, 0);  // 0 lifts the limit
    SetWindowSubclass(window, EditProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    applyFont();
    if (!toolTip.empty()) form().updateToolTip(*this);
  }

  void release() {
    if (!hwnd_) return;
    form().dropToolTip(*this);
    if (form().lastFocus == hwnd_) form().lastFocus = nullptr;
    RemoveWindowSubclass(hwnd_, EditProc, kSubclassId);
    DestroyWindow(disownWindow());
  }

  static LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR data) {
    auto& peer = *reinterpret_cast<TextBoxPeer*>(data);
    switch (message) {
      case WM_CHAR:
        if (wParam == kCtrlA) {
          SendMessageW(window, EM_SETSEL, 0, -1);
          return 0;
        }
        // Return makes CR LF in the EDIT itself; Ctrl+Return types a LF.
        if (peer.multiLine && (wParam == L'\n' || wParam == kLineSeparator)) {
          peer.insert(u"\r\n");
          return 0;
        }
        if (wParam == 0) return 0;
        break;
      case WM_PASTE:
        peer.insert(ClipboardText(window));
        return 0;
      default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
  }

  TextBox& owner_;
};

TextBoxPeer& PeerOf(const TextBox& box) {
  return static_cast<TextBoxPeer&>(box.peer());
}

std::unique_ptr<backend::Peer> MakeTextBoxPeer(Container& parent, TextBox& owner) {
  return std::make_unique<TextBoxPeer>(&backend::FormOf(parent), &backend::PeerOf(parent), owner);
}

void SetWindowStyleBit(HWND window, DWORD bit, bool on) {
  auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  style = on ? style | bit : style & ~bit;
  SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(style));
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TextBox::TextBox(Container& parent) : Control(parent, MakeTextBoxPeer(parent, *this)) {}

TextBox::~TextBox() = default;

std::u16string TextBox::Text() const {
  const HWND window = PeerOf(*this).hwnd();
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return backend::ToU16(text);
}

void TextBox::setText(std::u16string_view text) {
  TextBoxPeer& peer = PeerOf(*this);
  const std::wstring units = ForEdit(text);
  peer.prepareFor(units, true);
  peer.settingText = true;
  SetWindowTextW(peer.hwnd(), units.c_str());
  peer.settingText = false;
  peer.raiseChange();
}

std::size_t TextBox::TextLength() const {
  return static_cast<std::size_t>(GetWindowTextLengthW(PeerOf(*this).hwnd()));
}

std::u16string TextBox::FirstLine() const {
  return FirstLine(TextLength());
}

std::u16string TextBox::FirstLine(std::size_t maxUnits) const {
  const HWND window = PeerOf(*this).hwnd();
  const std::size_t length = std::min(TextLength(), maxUnits);
  // The EDIT's own buffer, read in place: no copy of the whole text.
  const auto memory = reinterpret_cast<HLOCAL>(SendMessageW(window, EM_GETHANDLE, 0, 0));
  if (memory) {
    if (const auto* units = static_cast<const char16_t*>(LocalLock(memory))) {
      std::size_t end = 0;
      while (end < length && units[end] != u'\r') ++end;
      std::u16string line(units, end);
      LocalUnlock(memory);
      return line;
    }
  }
  const std::u16string text = Text();  // a single-line box has no handle
  return text.substr(0, std::min(text.find(u'\r'), maxUnits));
}

Color TextBox::BackColor() const {
  return PeerOf(*this).back;
}
void TextBox::setBackColor(Color color) {
  PeerOf(*this).back = color;
  InvalidateRect(PeerOf(*this).hwnd(), nullptr, TRUE);
}

Color TextBox::ForeColor() const {
  return PeerOf(*this).fore;
}
void TextBox::setForeColor(Color color) {
  PeerOf(*this).fore = color;
  InvalidateRect(PeerOf(*this).hwnd(), nullptr, TRUE);
}

Border TextBox::BorderStyle() const {
  return PeerOf(*this).border;
}
void TextBox::setBorderStyle(Border border) {
  TextBoxPeer& peer = PeerOf(*this);
  peer.border = border;
  SetWindowStyleBit(peer.hwnd(), WS_BORDER, border != Border::None);
}

bool TextBox::MultiLine() const {
  return PeerOf(*this).multiLine;
}
void TextBox::setMultiLine(bool multiLine) {
  TextBoxPeer& peer = PeerOf(*this);
  if (peer.multiLine == multiLine) return;
  peer.multiLine = multiLine;
  peer.remake();
}

Scroll TextBox::ScrollBars() const {
  return PeerOf(*this).bars;
}
void TextBox::setScrollBars(Scroll bars) {
  TextBoxPeer& peer = PeerOf(*this);
  if (peer.bars == bars) return;
  peer.bars = bars;
  peer.remake();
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
