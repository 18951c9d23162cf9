// The box's UI Automation element: its properties, the value pattern, the
// text pattern's entry points, and the events raised as it changes. Its
// ranges are in text_view_text_range.cpp.
#include "platform/win32/text_view_automation.h"

#include <algorithm>
#include <string>

#include "platform/text/line_breaks.h"
#include "platform/win32/text_view.h"
#include "platform/win32/text_view_automation_objects.h"

namespace platform::backend {

namespace {

// SysAllocStringLen copies by count, so null characters inside the text survive, and empty text
// gives a zero-length BSTR rather than null. A null result therefore means that memory ran out,
// which is what the callers test for. The BSTR passes to whoever receives it.
BSTR ToBstr(std::u16string_view units) {
  return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(units.data()),
                           static_cast<UINT>(units.size()));
}

// VARIANT_TRUE is -1, not 1, so a C++ bool must be converted rather than stored in boolVal as it
// is.
void SetBool(VARIANT* value, bool flag) {
  value->vt = VT_BOOL;
  value->boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
}

// "TextBox" and the box's number among the text boxes of its window, counted
// in the order they were made: the same from one run to the next.
std::u16string AutomationIdFor(HWND window) {
  // The callback is a captureless lambda, as EnumChildWindows needs a plain function pointer, so
  // its state travels through LPARAM. The enumeration is synchronous, which lets that state live
  // on the stack.
  struct Count {
    HWND self;
    int earlier = 0;
  } count{window};
  EnumChildWindows(
      GetAncestor(window, GA_ROOT),
      [](HWND child, LPARAM data) -> BOOL {
        auto& count = *reinterpret_cast<Count*>(data);
        // EnumChildWindows also reaches nested children, so boxes inside panels count too. The
        // window itself is skipped: with two other text boxes in the top-level window, `earlier`
        // ends at 2 and the id is "TextBox3".
        if (child != count.self && TextView::FromWindow(child)) ++count.earlier;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  const std::string number = std::to_string(count.earlier + 1);
  return u"TextBox" + std::u16string(number.begin(), number.end());
}

}  // namespace

// The element.

AutomationElement::AutomationElement(TextView& view, std::u16string automationId)
    : view_(&view),
      hwnd_(view.hwnd()),
      thread_(GetWindowThreadProcessId(hwnd_, nullptr)),
      automationId_(std::move(automationId)) {}

// A client may hold references after the view has let go, so the last Release, whoever makes it,
// deletes the element.
ULONG AutomationElement::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT AutomationElement::QueryInterface(REFIID id, void** out) {
  if (!out) return E_POINTER;
  // The interfaces are separate bases at different addresses, hence a cast for each. IUnknown must
  // give the same pointer at each request, as COM compares objects by it. ITextProvider2 extends
  // ITextProvider, so one pointer serves both.
  if (id == __uuidof(IUnknown) || id == __uuidof(IRawElementProviderSimple)) {
    *out = static_cast<IRawElementProviderSimple*>(this);
  } else if (id == __uuidof(IValueProvider)) {
    *out = static_cast<IValueProvider*>(this);
  } else if (id == __uuidof(ITextProvider) || id == __uuidof(ITextProvider2)) {
    *out = static_cast<ITextProvider2*>(this);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

// The list holds plain pointers without a reference, so that it does not keep ranges alive. A
// range must be taken out through release() before it is destroyed, or textChanged would call into
// freed memory.
void AutomationElement::adopt(AutomationTextRange& range) {
  const std::lock_guard<std::mutex> lock(rangesMutex_);
  ranges_.push_back(&range);
}

void AutomationElement::release(AutomationTextRange& range) {
  const std::lock_guard<std::mutex> lock(rangesMutex_);
  ranges_.erase(std::remove(ranges_.begin(), ranges_.end(), &range), ranges_.end());
}

// The lock is held for the whole walk, so no range can leave the list halfway through. As
// std::mutex is not recursive, follow() must not call adopt() or release() on this element.
void AutomationElement::textChanged(const text::Change& change) {
  const std::lock_guard<std::mutex> lock(rangesMutex_);
  for (AutomationTextRange* range : ranges_) range->follow(change);
}

HRESULT AutomationElement::get_ProviderOptions(ProviderOptions* options) {
  if (!options) return E_POINTER;
  // Called as COM calls the window's thread's apartment: on that thread.
  *options = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider |
                                          ProviderOptions_UseComThreading);
  return S_OK;
}

HRESULT AutomationElement::GetPatternProvider(PATTERNID pattern, IUnknown** provider) {
  if (!provider) return E_POINTER;
  *provider = nullptr;
  // Without a view the pattern is refused. The methods below make the same test before they touch
  // view_, since a client can still hold the element once the view is gone.
  if (!view()) return UIA_E_ELEMENTNOTAVAILABLE;
  if (pattern == UIA_ValuePatternId) {
    *provider = static_cast<IValueProvider*>(this);
  } else if (pattern == UIA_TextPatternId || pattern == UIA_TextPattern2Id) {
    *provider = static_cast<ITextProvider2*>(this);
  } else {
    return S_OK;  // not supported: no object
  }
  AddRef();
  return S_OK;
}

HRESULT AutomationElement::GetPropertyValue(PROPERTYID property, VARIANT* value) {
  if (!value) return E_POINTER;
  // Set to VT_EMPTY before anything can fail, so the caller may clear the variant whatever the
  // result.
  VariantInit(value);
  if (!view()) return UIA_E_ELEMENTNOTAVAILABLE;
  switch (property) {
    case UIA_ControlTypePropertyId:
      value->vt = VT_I4;
      value->lVal = kUiaEditControlType;
      return S_OK;
    case UIA_NamePropertyId:
      value->vt = VT_BSTR;
      value->bstrVal = ToBstr(view_->automationName());
      return value->bstrVal ? S_OK : E_OUTOFMEMORY;
    case UIA_AutomationIdPropertyId:
      value->vt = VT_BSTR;
      value->bstrVal = ToBstr(automationId_);
      return value->bstrVal ? S_OK : E_OUTOFMEMORY;
    case UIA_IsKeyboardFocusablePropertyId:
      // IsWindowVisible also looks at the parents, so a box on a hidden page does not count as
      // focusable.
      SetBool(value, IsWindowEnabled(hwnd_) && IsWindowVisible(hwnd_));
      return S_OK;
    case UIA_HasKeyboardFocusPropertyId:
      // GetFocus knows just the calling thread's focus, so this answer depends on the call
      // arriving on the window's thread, as get_ProviderOptions asks.
      SetBool(value, GetFocus() == hwnd_);
      return S_OK;
    case kUiaIsPasswordProperty:
      SetBool(value, false);
      return S_OK;
    // Must agree with GetPatternProvider, which hands out an object for both patterns.
    case UIA_IsValuePatternAvailablePropertyId:
    case UIA_IsTextPatternAvailablePropertyId:
      SetBool(value, true);
      return S_OK;
    default:
      return S_OK;  // VT_EMPTY: the host's answer, or the default
  }
}

HRESULT AutomationElement::get_HostRawElementProvider(IRawElementProviderSimple** host) {
  if (!host) return E_POINTER;
  *host = nullptr;
  // The window's own element: its place, its class, its parent and siblings.
  const auto call = TheUiaCalls().hostProviderFromHwnd;
  // The function pointer may be null; the answer is then success with no host.
  if (!view() || !call) return S_OK;
  return call(hwnd_, host);
}

HRESULT AutomationElement::SetValue(LPCWSTR value) {
  if (!view()) return UIA_E_ELEMENTNOTAVAILABLE;
  if (!value) return E_INVALIDARG;
  // As the program's own setText: an edit the user can undo.
  view_->setAll(reinterpret_cast<const char16_t*>(value));
  return S_OK;
}

HRESULT AutomationElement::get_Value(BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  if (!view()) return UIA_E_ELEMENTNOTAVAILABLE;
  // Breaks go out as CR LF, so the value can be longer than the editor's text, and offsets in it
  // are not the positions that ranges use.
  const std::u16string text = text::TextWithCrLf(view_->editing().text());
  *value = ToBstr(text);
  return *value ? S_OK : E_OUTOFMEMORY;
}

HRESULT AutomationElement::get_IsReadOnly(BOOL* readOnly) {
  if (!readOnly) return E_POINTER;
  if (!view()) return UIA_E_ELEMENTNOTAVAILABLE;
  *readOnly = FALSE;
  return S_OK;
}

HRESULT AutomationElement::oneRange(std::size_t start, std::size_t end, SAFEARRAY** ranges) {
  *ranges = SafeArrayCreateVector(VT_UNKNOWN, 0, 1);
  if (!*ranges) return E_OUTOFMEMORY;
  auto* range = new AutomationTextRange(*this, start, end);
  // For VT_UNKNOWN, SafeArrayPutElement takes the interface pointer itself, not its address.
  LONG index = 0;
  // The array takes a reference of its own.
  const HRESULT result = SafeArrayPutElement(*ranges, &index, static_cast<IUnknown*>(range));
  // Gives up the reference from `new`: the array is then the owner, or, if the put failed, the
  // range goes here.
  range->Release();
  if (FAILED(result)) {
    SafeArrayDestroy(*ranges);
    *ranges = nullptr;
  }
  return result;
}

HRESULT AutomationElement::GetSelection(SAFEARRAY** ranges) {
  if (!ranges) return E_POINTER;
  *ranges = nullptr;
  if (!view()) return UIA_E_ELEMENTNOTAVAILABLE;
  // Without a selection, the caret: an empty range at the cursor.
  const text::TextEditing& editing = view_->editing();
  return oneRange(editing.selectionStart(), editing.selectionEnd(), ranges);
}

HRESULT AutomationElement::GetVisibleRanges(SAFEARRAY** ranges) {
  if (!ranges) return E_POINTER;
  *ranges = nullptr;
  if (!view()) return UIA_E_ELEMENTNOTAVAILABLE;
  text::Editor& editor = view_->editor();
  text::TextLayout& layout = view_->layout();
  const std::size_t top = editor.topLine();
  std::size_t last = top + editor.visibleLines() - 1;
  while (last > top && !layout.hasLine(last)) --last;
  return oneRange(layout.lineStart(top), layout.lineEnd(last), ranges);
}

HRESULT AutomationElement::RangeFromChild(IRawElementProviderSimple*, ITextRangeProvider** range) {
  if (!range) return E_POINTER;
  *range = nullptr;
  // The box has no embedded objects.
  return view() ? E_INVALIDARG : UIA_E_ELEMENTNOTAVAILABLE;
}

HRESULT AutomationElement::RangeFromPoint(UiaPointValue point, ITextRangeProvider** range) {
  if (!range) return E_POINTER;
  *range = nullptr;
  if (!view()) return UIA_E_ELEMENTNOTAVAILABLE;
  // UI Automation gives screen coordinates as doubles; the editor wants whole pixels in the client
  // area.
  POINT at{static_cast<LONG>(point.x), static_cast<LONG>(point.y)};
  ScreenToClient(hwnd_, &at);
  const std::size_t position = view_->editor().positionAt(at.x, at.y);
  *range = new AutomationTextRange(*this, position, position);
  return S_OK;
}

HRESULT AutomationElement::get_DocumentRange(ITextRangeProvider** range) {
  if (!range) return E_POINTER;
  *range = nullptr;
  if (!view()) return UIA_E_ELEMENTNOTAVAILABLE;
  *range = new AutomationTextRange(*this, 0, view_->editing().text().size());
  return S_OK;
}

HRESULT AutomationElement::get_SupportedTextSelection(int* kind) {
  if (!kind) return E_POINTER;
  // Single matches GetSelection, which returns exactly one range.
  if (!view()) return UIA_E_ELEMENTNOTAVAILABLE;
  *kind = static_cast<int>(TextSelectionKind::Single);
  return S_OK;
}

HRESULT AutomationElement::RangeFromAnnotation(IRawElementProviderSimple*,
                                               ITextRangeProvider** range) {
  if (!range) return E_POINTER;
  *range = nullptr;
  // The box has no annotations.
  return view() ? E_INVALIDARG : UIA_E_ELEMENTNOTAVAILABLE;
}

HRESULT AutomationElement::GetCaretRange(BOOL* isActive, ITextRangeProvider** range) {
  if (!isActive || !range) return E_POINTER;
  *isActive = FALSE;
  *range = nullptr;
  if (!view()) return UIA_E_ELEMENTNOTAVAILABLE;
  // The cursor's end of the selection, which GetSelection cannot tell.
  *isActive = GetFocus() == hwnd_;
  // A selection dragged backwards from 9 to 5 is 5 to 9 in GetSelection, while the cursor is at 5.
  const std::size_t cursor = view_->editing().cursor();
  *range = new AutomationTextRange(*this, cursor, cursor);
  return S_OK;
}

// The view's side.

TextViewAutomation::TextViewAutomation(TextView& view)
    : view_(view), automationId_(AutomationIdFor(view.hwnd())) {}

// Does nothing if the view has already called disconnect(), which leaves element_ null.
TextViewAutomation::~TextViewAutomation() {
  disconnect();
}

// The element is made at the first request and kept in element_. The caller gets a reference of
// its own and must release it.
IRawElementProviderSimple* TextViewAutomation::provider() {
  if (!view_.hwnd() || !TheUiaCalls().returnRawElementProvider) return nullptr;
  if (!element_) element_ = new AutomationElement(view_, automationId_);
  element_->AddRef();
  return element_;
}

LRESULT TextViewAutomation::answer(WPARAM wParam, LPARAM lParam) {
  IRawElementProviderSimple* element = provider();
  if (!element) return DefWindowProcW(view_.hwnd(), WM_GETOBJECT, wParam, lParam);
  const LRESULT result =
      TheUiaCalls().returnRawElementProvider(view_.hwnd(), wParam, lParam, element);
  element->Release();
  return result;
}

void TextViewAutomation::disconnect() {
  if (!element_) return;
  AutomationElement* element = element_;
  // Cleared first, so that a call coming back in during the steps below finds no element: a second
  // disconnect() returns at once and no event is raised.
  element_ = nullptr;
  element->disconnect();
  const UiaCalls& calls = TheUiaCalls();
  if (calls.disconnectProvider) calls.disconnectProvider(element);
  // The core's references to the window's providers go too.
  if (calls.returnRawElementProvider && element->hwnd())
    calls.returnRawElementProvider(element->hwnd(), 0, 0, nullptr);
  // Released last, because the calls above still use the element. Clients' references may keep it
  // alive beyond this.
  element->Release();
}

bool TextViewAutomation::raise(int event) {
  // No element yet: no client has asked for the box, none listens to it.
  // Past that the core decides who listens (UiaClientsAreListening is no
  // help: Wine's always says no).
  if (!element_) return false;
  const auto call = TheUiaCalls().raiseAutomationEvent;
  return call && SUCCEEDED(call(element_, event));
}

void TextViewAutomation::textChanged(const text::Change& change) {
  // Ranges are made through the element, so without one there are none to move.
  if (!element_) return;
  // Ranges move before the event goes out, so a client that reads them in response finds positions
  // in the new text.
  element_->textChanged(change);
  if (raise(kUiaTextChangedEvent)) ++textEvents_;
}

// Moving the selection leaves text positions as they were, so no range needs to follow. As with
// text changes, the counter rises just for events the core accepted.
void TextViewAutomation::selectionChanged() {
  if (raise(kUiaTextSelectionChangedEvent)) ++selectionEvents_;
}

}  // namespace platform::backend
