// UI Automation as far as the text box needs it: the providers' interfaces
// and identifiers that mingw-w64's headers leave out (the value and text
// patterns, the event, control type and text attribute numbers), declared
// here from their published layout, and the core's calls, looked up in the
// system's uiautomationcore.dll when a client first asks (mingw-w64 has no
// import library for it, and a program no screen reader reads never loads
// it).
#pragma once

#include <windows.h>
// after windows.h, which they need; not uiautomationcoreapi.h, which mingw-w64
// 10 gives a parameter named `new` that C++ cannot read
#include <ole2.h>
#include <uiautomationclient.h>
#include <uiautomationcore.h>

// The object a window's WM_GETOBJECT is asked for by UI Automation.
inline constexpr LONG UiaRootObjectId = -25;
inline constexpr HRESULT UIA_E_ELEMENTNOTAVAILABLE = static_cast<HRESULT>(0x80040201);
inline constexpr HRESULT UIA_E_INVALIDOPERATION = static_cast<HRESULT>(0x80131509);

namespace platform::backend {

inline constexpr EVENTID kUiaTextSelectionChangedEvent = 20014;
inline constexpr EVENTID kUiaTextChangedEvent = 20015;
inline constexpr CONTROLTYPEID kUiaEditControlType = 50004;
inline constexpr PROPERTYID kUiaIsPasswordProperty = 30019;

// Text attributes the box answers; the rest are not supported.
inline constexpr TEXTATTRIBUTEID kUiaBackgroundColorAttribute = 40001;
inline constexpr TEXTATTRIBUTEID kUiaFontNameAttribute = 40005;
inline constexpr TEXTATTRIBUTEID kUiaFontSizeAttribute = 40006;
inline constexpr TEXTATTRIBUTEID kUiaFontWeightAttribute = 40007;
inline constexpr TEXTATTRIBUTEID kUiaForegroundColorAttribute = 40008;
inline constexpr TEXTATTRIBUTEID kUiaIsHiddenAttribute = 40013;
inline constexpr TEXTATTRIBUTEID kUiaIsItalicAttribute = 40014;
inline constexpr TEXTATTRIBUTEID kUiaIsReadOnlyAttribute = 40015;

enum class TextUnit : int {
  Character = 0,
  Format = 1,
  Word = 2,
  Line = 3,
  Paragraph = 4,
  Page = 5,
  Document = 6
};
enum class RangeEndpoint : int { Start = 0, End = 1 };
enum class TextSelectionKind : int { None = 0, Single = 1, Multiple = 2 };

struct UiaPointValue {
  double x;
  double y;
};

}  // namespace platform::backend

// The interfaces, in their vtable order. The enumerations are passed as the
// ints they are on the wire.
struct IValueProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) = 0;
};

struct ITextRangeProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Clone(ITextRangeProvider** clone) = 0;
  virtual HRESULT STDMETHODCALLTYPE Compare(ITextRangeProvider* range, BOOL* same) = 0;
  virtual HRESULT STDMETHODCALLTYPE CompareEndpoints(int endpoint, ITextRangeProvider* target,
                                                     int targetEndpoint, int* comparison) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(int unit) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAttribute(TEXTATTRIBUTEID attribute, VARIANT value,
                                                  BOOL backward, ITextRangeProvider** found) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindText(BSTR text, BOOL backward, BOOL ignoreCase,
                                             ITextRangeProvider** found) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAttributeValue(TEXTATTRIBUTEID attribute,
                                                      VARIANT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY** rectangles) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple** element) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetText(int maxLength, BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE Move(int unit, int count, int* moved) = 0;
  virtual HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(int endpoint, int unit, int count,
                                                       int* moved) = 0;
  virtual HRESULT STDMETHODCALLTYPE MoveEndpointByRange(int endpoint, ITextRangeProvider* target,
                                                        int targetEndpoint) = 0;
  virtual HRESULT STDMETHODCALLTYPE Select() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL alignToTop) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY** children) = 0;
};

struct ITextProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** ranges) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY** ranges) = 0;
  virtual HRESULT STDMETHODCALLTYPE RangeFromChild(IRawElementProviderSimple* child,
                                                   ITextRangeProvider** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE RangeFromPoint(platform::backend::UiaPointValue point,
                                                   ITextRangeProvider** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DocumentRange(ITextRangeProvider** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SupportedTextSelection(int* kind) = 0;
};

// Windows 8's: where the caret is, whatever the selection's direction.
struct ITextProvider2 : ITextProvider {
  virtual HRESULT STDMETHODCALLTYPE RangeFromAnnotation(IRawElementProviderSimple* annotation,
                                                        ITextRangeProvider** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCaretRange(BOOL* isActive, ITextRangeProvider** range) = 0;
};

// __uuidof's answers.
__CRT_UUID_DECL(IValueProvider, 0xc7935180, 0x6fb3, 0x4201, 0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb,
                0xf6, 0x4a)
__CRT_UUID_DECL(ITextRangeProvider, 0x5347ad7b, 0xc355, 0x46f8, 0xaf, 0xf5, 0x90, 0x90, 0x33, 0x58,
                0x2f, 0x63)
__CRT_UUID_DECL(ITextProvider2, 0x0dc5e6ed, 0x3e16, 0x4bf1, 0x8f, 0x9a, 0xa9, 0x79, 0x87, 0x8b,
                0xc1, 0x95)
__CRT_UUID_DECL(ITextProvider, 0x3589c92c, 0x63f3, 0x4367, 0x99, 0xbb, 0xad, 0xa6, 0x53, 0xb7, 0x7c,
                0xf2)

namespace platform::backend {

// The core's calls; each is null where the system lacks it (and all are
// where uiautomationcore.dll is missing).
struct UiaCalls {
  LRESULT(WINAPI* returnRawElementProvider)
  (HWND, WPARAM, LPARAM, IRawElementProviderSimple*) = nullptr;
  HRESULT(WINAPI* hostProviderFromHwnd)(HWND, IRawElementProviderSimple**) = nullptr;
  HRESULT(WINAPI* raiseAutomationEvent)(IRawElementProviderSimple*, EVENTID) = nullptr;
  HRESULT(WINAPI* disconnectProvider)(IRawElementProviderSimple*) = nullptr;
  HRESULT(WINAPI* reservedNotSupportedValue)(IUnknown**) = nullptr;
};

// Loads uiautomationcore.dll from the system's folder the first time, and
// keeps it: providers handed out may be called until the process ends.
const UiaCalls& TheUiaCalls();

}  // namespace platform::backend
