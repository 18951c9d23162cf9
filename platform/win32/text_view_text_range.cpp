// A range of the box's text for UI Automation clients: its units (a whole
// grapheme cluster, a word with the blanks after it, a screen line of the
// wrap, a line of text with its break, the whole text; the text has one
// format, so Format and Page are the whole text too), its text with CR LF
// breaks, where it is on the screen, and the selection and scrolling it asks
// for.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "platform/text/grapheme_clusters.h"
#include "platform/text/line_breaks.h"
#include "platform/win32/dpi_calls.h"
#include "platform/win32/text_view.h"
#include "platform/win32/text_view_automation_objects.h"

namespace platform::backend {

namespace {

// Asked for by OwnRange only: the object itself, from a range of ours.
// {6f3c2a4e-5b1d-4e7a-9c0f-2d8b7e61a953}
constexpr GUID kOwnRangeId = {
    0x6f3c2a4e, 0x5b1d, 0x4e7a, {0x9c, 0x0f, 0x2d, 0x8b, 0x7e, 0x61, 0xa9, 0x53}};

bool KnownUnit(int unit) {
  return unit >= static_cast<int>(TextUnit::Character) &&
         unit <= static_cast<int>(TextUnit::Document);
}
bool KnownEndpoint(int endpoint) {
  return endpoint == 0 || endpoint == 1;
}

// The boundaries of one kind of unit over a view's text.
class Units {
 public:
  Units(TextView& view, int unit)
      : editing_(view.editing()), text_(editing_.text()), layout_(view.layout()) {
    switch (static_cast<TextUnit>(unit)) {
      case TextUnit::Character:
      case TextUnit::Word:
      case TextUnit::Line:
      case TextUnit::Paragraph:
        unit_ = static_cast<TextUnit>(unit);
        break;
      default:
        unit_ = TextUnit::Document;
    }
  }

  // The start of the unit that holds `position` (itself at a boundary).
  std::size_t startOf(std::size_t position) {
    const std::size_t size = text_.size();
    switch (unit_) {
      case TextUnit::Character:
        return ClusterStart(text_, position);
      case TextUnit::Word:
        if (position >= size) return size;
        return editing_.previousWordStart(NextClusterBoundary(text_, position));
      case TextUnit::Line:
        return layout_.lineStart(layout_.lineOf(position));
      case TextUnit::Paragraph:
        while (position > 0 && text_.at(position - 1) != text::kBreak) --position;
        return position;
      default:
        return 0;
    }
  }
  // The first boundary after `position` (the text's end stays there).
  std::size_t next(std::size_t position) {
    const std::size_t size = text_.size();
    if (position >= size) return size;
    switch (unit_) {
      case TextUnit::Character:
        return NextClusterBoundary(text_, position);
      case TextUnit::Word:
        return editing_.nextWordStart(position);
      case TextUnit::Line:
        return layout_.lineEnd(layout_.lineOf(position));
      case TextUnit::Paragraph: {
        const std::size_t at = text_.find(text::kBreak, position, size);
        return at < size ? at + 1 : size;
      }
      default:
        return size;
    }
  }
  // The last boundary before `position` (0 stays 0).
  std::size_t previous(std::size_t position) {
    if (position == 0) return 0;
    const std::size_t start = startOf(position);
    return start < position ? start : startOf(position - 1);
  }

  // The unit that holds `position`; at the text's end, the last one but for
  // characters (there is none after the last).
  std::pair<std::size_t, std::size_t> around(std::size_t position) {
    const std::size_t size = text_.size();
    if (position >= size && unit_ != TextUnit::Character && size > 0) position = size - 1;
    const std::size_t start = startOf(position);
    return {start, next(start)};
  }

 private:
  const text::TextEditing& editing_;
  const text::TextBuffer& text_;
  text::TextLayout& layout_;
  TextUnit unit_;
};

// Moves `position` by up to `count` boundaries; gives how many it moved.
int Step(Units& units, std::size_t& position, int count) {
  int moved = 0;
  while (moved != count) {
    const std::size_t to = count > 0 ? units.next(position) : units.previous(position);
    if (to == position) break;
    position = to;
    moved += count > 0 ? 1 : -1;
  }
  return moved;
}

std::u16string Folded(std::u16string units) {
  if (!units.empty())
    CharLowerBuffW(reinterpret_cast<wchar_t*>(units.data()), static_cast<DWORD>(units.size()));
  return units;
}

VARIANT NotSupported() {
  VARIANT value;
  VariantInit(&value);
  IUnknown* reserved = nullptr;
  if (const auto call = TheUiaCalls().reservedNotSupportedValue;
      call && SUCCEEDED(call(&reserved)) && reserved) {
    value.vt = VT_UNKNOWN;
    value.punkVal = reserved;
  }
  return value;
}

// The box's one format, as UI Automation gives each attribute; VT_EMPTY for
// those it does not answer.
VARIANT AttributeOf(TextView& view, TEXTATTRIBUTEID attribute) {
  VARIANT value;
  VariantInit(&value);
  LOGFONTW font{};
  const HGDIOBJ handle =
      view.font() ? static_cast<HGDIOBJ>(view.font()) : GetStockObject(DEFAULT_GUI_FONT);
  const bool known = GetObjectW(handle, sizeof font, &font) != 0;
  const auto flag = [&](bool on) {
    value.vt = VT_BOOL;
    value.boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
  };
  switch (attribute) {
    case kUiaFontNameAttribute:
      if (!known) break;
      value.vt = VT_BSTR;
      value.bstrVal = SysAllocString(font.lfFaceName);
      break;
    case kUiaFontSizeAttribute:
      if (!known) break;
      // The font is made for the window's DPI (lfHeight in its pixels).
      value.vt = VT_R8;
      value.dblVal = std::round(std::abs(font.lfHeight) * 72.0 / WindowDpi(view.hwnd()) * 4) / 4;
      break;
    case kUiaFontWeightAttribute:
      if (!known) break;
      value.vt = VT_I4;
      value.lVal = font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight;
      break;
    case kUiaIsItalicAttribute:
      if (known) flag(font.lfItalic != 0);
      break;
    case kUiaForegroundColorAttribute:
      value.vt = VT_I4;
      value.lVal = static_cast<LONG>(view.textColor());
      break;
    case kUiaBackgroundColorAttribute:
      value.vt = VT_I4;
      value.lVal = static_cast<LONG>(view.backColor());
      break;
    case kUiaIsReadOnlyAttribute:
    case kUiaIsHiddenAttribute:
      flag(false);
      break;
    default:
      break;
  }
  return value;
}

}  // namespace

AutomationTextRange* OwnRange(ITextRangeProvider* range) {
  void* own = nullptr;
  if (!range || FAILED(range->QueryInterface(kOwnRangeId, &own)) || !own) return nullptr;
  auto* found = static_cast<AutomationTextRange*>(own);
  found->Release();  // the caller holds `range` already
  return found;
}

AutomationTextRange::AutomationTextRange(AutomationElement& element, std::size_t start,
                                         std::size_t end)
    : element_(element), start_(std::min(start, end)), end_(std::max(start, end)) {
  element_.AddRef();
  element_.adopt(*this);
}

AutomationTextRange::~AutomationTextRange() {
  element_.release(*this);
  element_.Release();
}

ULONG AutomationTextRange::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT AutomationTextRange::QueryInterface(REFIID id, void** out) {
  if (!out) return E_POINTER;
  if (id == __uuidof(IUnknown) || id == __uuidof(ITextRangeProvider) || id == kOwnRangeId) {
    *out = static_cast<ITextRangeProvider*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

void AutomationTextRange::follow(const text::Change& change) {
  const std::size_t removedEnd = change.position + change.removed.size();
  for (std::size_t* end : {&start_, &end_}) {
    if (*end <= change.position) continue;
    *end = *end >= removedEnd ? *end - change.removed.size() + change.inserted : change.position;
  }
}

// The other range of a call that pairs an endpoint of each, brought up to
// date; null where the call names a range or an endpoint that is not ours.
AutomationTextRange* AutomationTextRange::endpointPartner(ITextRangeProvider* target, int endpoint,
                                                          int targetEndpoint) {
  AutomationTextRange* other = OwnRange(target);
  if (!other || &other->element_ != &element_ || !KnownEndpoint(endpoint) ||
      !KnownEndpoint(targetEndpoint))
    return nullptr;
  other->live();
  return other;
}

TextView* AutomationTextRange::live() {
  TextView* view = element_.view();
  if (!view) return nullptr;
  const std::size_t size = view->editing().text().size();
  end_ = std::min(end_, size);
  start_ = std::min(start_, end_);
  return view;
}

HRESULT AutomationTextRange::Clone(ITextRangeProvider** clone) {
  if (!clone) return E_POINTER;
  *clone = nullptr;
  if (!live()) return UIA_E_ELEMENTNOTAVAILABLE;
  *clone = new AutomationTextRange(element_, start_, end_);
  return S_OK;
}

HRESULT AutomationTextRange::Compare(ITextRangeProvider* range, BOOL* same) {
  if (!same) return E_POINTER;
  *same = FALSE;
  if (!live()) return UIA_E_ELEMENTNOTAVAILABLE;
  AutomationTextRange* other = OwnRange(range);
  if (!other) return E_INVALIDARG;
  other->live();
  *same = &other->element_ == &element_ && other->start_ == start_ && other->end_ == end_;
  return S_OK;
}

HRESULT AutomationTextRange::CompareEndpoints(int endpoint, ITextRangeProvider* target,
                                              int targetEndpoint, int* comparison) {
  if (!comparison) return E_POINTER;
  *comparison = 0;
  if (!live()) return UIA_E_ELEMENTNOTAVAILABLE;
  AutomationTextRange* other = endpointPartner(target, endpoint, targetEndpoint);
  if (!other) return E_INVALIDARG;
  const auto difference =
      static_cast<long long>(at(endpoint)) - static_cast<long long>(other->at(targetEndpoint));
  *comparison = static_cast<int>(std::clamp<long long>(difference, INT_MIN, INT_MAX));
  return S_OK;
}

HRESULT AutomationTextRange::ExpandToEnclosingUnit(int unit) {
  TextView* view = live();
  if (!view) return UIA_E_ELEMENTNOTAVAILABLE;
  if (!KnownUnit(unit)) return E_INVALIDARG;
  Units units(*view, unit);
  std::tie(start_, end_) = units.around(start_);
  return S_OK;
}

HRESULT AutomationTextRange::FindAttribute(TEXTATTRIBUTEID attribute, VARIANT value, BOOL backward,
                                           ITextRangeProvider** found) {
  (void)backward;  // one run: either way it is the whole range
  if (!found) return E_POINTER;
  *found = nullptr;
  TextView* view = live();
  if (!view) return UIA_E_ELEMENTNOTAVAILABLE;
  VARIANT own = AttributeOf(*view, attribute);
  const bool same = own.vt != VT_EMPTY && VarCmp(&own, &value, LOCALE_INVARIANT, 0) == VARCMP_EQ;
  VariantClear(&own);
  if (same) *found = new AutomationTextRange(element_, start_, end_);
  return S_OK;
}

HRESULT AutomationTextRange::FindText(BSTR text, BOOL backward, BOOL ignoreCase,
                                      ITextRangeProvider** found) {
  if (!found) return E_POINTER;
  *found = nullptr;
  TextView* view = live();
  if (!view) return UIA_E_ELEMENTNOTAVAILABLE;
  if (!text) return E_INVALIDARG;
  // What is asked for may have CR LF breaks, as GetText gives them.
  std::u16string needle = text::WithSingleBreaks(
      std::u16string_view(reinterpret_cast<const char16_t*>(text), SysStringLen(text)));
  if (needle.empty() || needle.size() > end_ - start_) return S_OK;
  std::u16string haystack = view->editing().text().slice(start_, end_ - start_);
  if (ignoreCase) {
    haystack = Folded(std::move(haystack));
    needle = Folded(std::move(needle));
  }
  const std::size_t at = backward ? haystack.rfind(needle) : haystack.find(needle);
  if (at != std::u16string::npos)
    *found = new AutomationTextRange(element_, start_ + at, start_ + at + needle.size());
  return S_OK;
}

HRESULT AutomationTextRange::GetAttributeValue(TEXTATTRIBUTEID attribute, VARIANT* value) {
  if (!value) return E_POINTER;
  VariantInit(value);
  TextView* view = live();
  if (!view) return UIA_E_ELEMENTNOTAVAILABLE;
  *value = AttributeOf(*view, attribute);
  if (value->vt == VT_EMPTY) *value = NotSupported();
  return S_OK;
}

HRESULT AutomationTextRange::GetBoundingRectangles(SAFEARRAY** rectangles) {
  if (!rectangles) return E_POINTER;
  *rectangles = nullptr;
  TextView* view = live();
  if (!view) return UIA_E_ELEMENTNOTAVAILABLE;
  text::Editor& editor = view->editor();
  text::TextLayout& layout = view->layout();
  RECT client{};
  GetClientRect(view->hwnd(), &client);
  POINT origin{0, 0};
  ClientToScreen(view->hwnd(), &origin);
  // Left, top, width, height of each line of the range in view, on the screen.
  std::vector<double> boxes;
  const double height = view->lineHeight();
  // Only the lines in view are looked up: the layout of a long text may
  // still be pending further on.
  const std::size_t top = editor.topLine();
  std::size_t bottom = top + editor.visibleLines() - 1;
  while (bottom > top && !layout.hasLine(bottom)) --bottom;
  const std::size_t shownStart = layout.lineStart(top);
  const std::size_t shownEnd = layout.lineEnd(bottom);
  const bool shown = end_ >= shownStart && start_ <= shownEnd;
  const std::size_t first = !shown || start_ <= shownStart ? top : layout.lineOf(start_);
  const std::size_t last = !shown ? top : end_ >= shownEnd ? bottom : layout.lineOf(end_);
  for (std::size_t line = first; shown && line <= last; ++line) {
    const std::size_t from = std::max(start_, layout.lineStart(line));
    const std::size_t to = std::min(end_, layout.lastPositionOf(line));
    if (from > to || (from == to && start_ != end_)) continue;
    double left = layout.xOf(line, from) - editor.scrollX();
    double right = from == to ? left + 1 : layout.xOf(line, to) - editor.scrollX();
    left = std::clamp<double>(left, 0, client.right);
    right = std::clamp<double>(right, 0, client.right);
    if (right <= left) continue;
    const double y = static_cast<double>(line - top) * height;
    boxes.insert(boxes.end(), {origin.x + left, origin.y + y, right - left, height});
  }
  *rectangles = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(boxes.size()));
  if (!*rectangles) return E_OUTOFMEMORY;
  for (LONG i = 0; i < static_cast<LONG>(boxes.size()); ++i)
    SafeArrayPutElement(*rectangles, &i, &boxes[static_cast<std::size_t>(i)]);
  return S_OK;
}

HRESULT AutomationTextRange::GetEnclosingElement(IRawElementProviderSimple** element) {
  if (!element) return E_POINTER;
  *element = nullptr;
  if (!live()) return UIA_E_ELEMENTNOTAVAILABLE;
  element_.AddRef();
  *element = &element_;
  return S_OK;
}

HRESULT AutomationTextRange::GetText(int maxLength, BSTR* text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  TextView* view = live();
  if (!view) return UIA_E_ELEMENTNOTAVAILABLE;
  if (maxLength < -1) return E_INVALIDARG;
  // Each unit of the store is at least one of the text given: no more than
  // maxLength of them are read.
  std::size_t count = end_ - start_;
  if (maxLength >= 0) count = std::min(count, static_cast<std::size_t>(maxLength));
  std::u16string units;
  text::AppendWithCrLf(view->editing().text().slice(start_, count), units);
  if (maxLength >= 0 && units.size() > static_cast<std::size_t>(maxLength))
    units.resize(static_cast<std::size_t>(maxLength));
  *text = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(units.data()),
                            static_cast<UINT>(units.size()));
  return *text ? S_OK : E_OUTOFMEMORY;
}

HRESULT AutomationTextRange::Move(int unit, int count, int* moved) {
  if (!moved) return E_POINTER;
  *moved = 0;
  TextView* view = live();
  if (!view) return UIA_E_ELEMENTNOTAVAILABLE;
  if (!KnownUnit(unit)) return E_INVALIDARG;
  if (count == 0) return S_OK;
  Units units(*view, unit);
  const bool degenerate = start_ == end_;
  // A range of text moves by whole units and then spans one; an empty one
  // (the caret) moves as a point.
  std::size_t position = degenerate ? start_ : units.startOf(start_);
  *moved = Step(units, position, count);
  if (!degenerate && position >= view->editing().text().size() && position > 0 && *moved > 0) {
    // There is no unit after the last: the range stays on the last one.
    position = units.previous(position);
    --*moved;
  }
  start_ = position;
  end_ = degenerate ? position : std::max(position, units.next(position));
  return S_OK;
}

HRESULT AutomationTextRange::MoveEndpointByUnit(int endpoint, int unit, int count, int* moved) {
  if (!moved) return E_POINTER;
  *moved = 0;
  TextView* view = live();
  if (!view) return UIA_E_ELEMENTNOTAVAILABLE;
  if (!KnownUnit(unit) || !KnownEndpoint(endpoint)) return E_INVALIDARG;
  Units units(*view, unit);
  std::size_t position = at(endpoint);
  *moved = Step(units, position, count);
  end(endpoint) = position;
  // An end moved past the other takes it along.
  if (start_ > end_) end(1 - endpoint) = position;
  return S_OK;
}

HRESULT AutomationTextRange::MoveEndpointByRange(int endpoint, ITextRangeProvider* target,
                                                 int targetEndpoint) {
  if (!live()) return UIA_E_ELEMENTNOTAVAILABLE;
  AutomationTextRange* other = endpointPartner(target, endpoint, targetEndpoint);
  if (!other) return E_INVALIDARG;
  const std::size_t position = other->at(targetEndpoint);
  end(endpoint) = position;
  if (start_ > end_) end(1 - endpoint) = position;
  return S_OK;
}

HRESULT AutomationTextRange::Select() {
  TextView* view = live();
  if (!view) return UIA_E_ELEMENTNOTAVAILABLE;
  view->editor().select(start_, end_);
  return S_OK;
}

HRESULT AutomationTextRange::AddToSelection() {
  // One selection only (SupportedTextSelection Single).
  return live() ? UIA_E_INVALIDOPERATION : UIA_E_ELEMENTNOTAVAILABLE;
}

HRESULT AutomationTextRange::RemoveFromSelection() {
  return live() ? UIA_E_INVALIDOPERATION : UIA_E_ELEMENTNOTAVAILABLE;
}

HRESULT AutomationTextRange::ScrollIntoView(BOOL alignToTop) {
  TextView* view = live();
  if (!view) return UIA_E_ELEMENTNOTAVAILABLE;
  text::Editor& editor = view->editor();
  text::TextLayout& layout = view->layout();
  const auto line = static_cast<std::ptrdiff_t>(layout.lineOf(alignToTop ? start_ : end_));
  const auto shown = static_cast<std::ptrdiff_t>(editor.visibleLines());
  editor.scrollTo(alignToTop ? line : line - shown + 1);
  return S_OK;
}

HRESULT AutomationTextRange::GetChildren(SAFEARRAY** children) {
  if (!children) return E_POINTER;
  *children = nullptr;
  if (!live()) return UIA_E_ELEMENTNOTAVAILABLE;
  *children = SafeArrayCreateVector(VT_UNKNOWN, 0, 0);
  return *children ? S_OK : E_OUTOFMEMORY;
}

}  // namespace platform::backend
