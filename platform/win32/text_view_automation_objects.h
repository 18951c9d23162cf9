// The COM objects behind text_view_automation.h: the element (the provider
// of the box, its value pattern and its text pattern in one object) and the
// text ranges it hands out, which hold it alive and which it tells of every
// edit.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "platform/text/text_editing.h"
#include "platform/win32/automation_api.h"

namespace platform::backend {

class TextView;
class AutomationTextRange;

class AutomationElement final : public IRawElementProviderSimple,
                                public IValueProvider,
                                public ITextProvider2 {
 public:
  AutomationElement(TextView& view, std::u16string automationId);
  AutomationElement(const AutomationElement&) = delete;
  AutomationElement& operator=(const AutomationElement&) = delete;

  // The view, or null once its window has gone, and to any thread but the
  // window's: a core calling from elsewhere (COM's rules with the view's
  // thread not a single-threaded apartment) is refused, never let race the
  // window.
  TextView* view() const { return GetCurrentThreadId() == thread_ ? view_ : nullptr; }
  HWND hwnd() const { return hwnd_; }
  void disconnect() { view_ = nullptr; }

  // The ranges alive, which follow the edits.
  void adopt(AutomationTextRange& range);
  void release(AutomationTextRange& range);
  void textChanged(const text::Change& change);

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override;

  // IRawElementProviderSimple
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override;
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** provider) override;
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override;

  // IValueProvider
  HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) override;

  // ITextProvider
  HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** ranges) override;
  HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY** ranges) override;
  HRESULT STDMETHODCALLTYPE RangeFromChild(IRawElementProviderSimple* child,
                                           ITextRangeProvider** range) override;
  HRESULT STDMETHODCALLTYPE RangeFromPoint(UiaPointValue point,
                                           ITextRangeProvider** range) override;
  HRESULT STDMETHODCALLTYPE get_DocumentRange(ITextRangeProvider** range) override;
  HRESULT STDMETHODCALLTYPE get_SupportedTextSelection(int* kind) override;
  // ITextProvider2
  HRESULT STDMETHODCALLTYPE RangeFromAnnotation(IRawElementProviderSimple* annotation,
                                                ITextRangeProvider** range) override;
  HRESULT STDMETHODCALLTYPE GetCaretRange(BOOL* isActive, ITextRangeProvider** range) override;

 private:
  ~AutomationElement() = default;
  HRESULT oneRange(std::size_t start, std::size_t end, SAFEARRAY** ranges);

  TextView* view_;
  HWND hwnd_;
  DWORD thread_;
  std::u16string automationId_;
  // A range may be let go of on another thread.
  std::mutex rangesMutex_;
  std::vector<AutomationTextRange*> ranges_;
  std::atomic<ULONG> references_ = 1;
};

class AutomationTextRange final : public ITextRangeProvider {
 public:
  // A range [start, end) of the store; holds the element alive.
  AutomationTextRange(AutomationElement& element, std::size_t start, std::size_t end);
  AutomationTextRange(const AutomationTextRange&) = delete;
  AutomationTextRange& operator=(const AutomationTextRange&) = delete;

  // Moves the ends as the edit moved the text around them.
  void follow(const text::Change& change);
  // An end as held: RangeEndpoint Start (0) or End (1).
  std::size_t at(int endpoint) const { return endpoint == 0 ? start_ : end_; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override;

  // ITextRangeProvider
  HRESULT STDMETHODCALLTYPE Clone(ITextRangeProvider** clone) override;
  HRESULT STDMETHODCALLTYPE Compare(ITextRangeProvider* range, BOOL* same) override;
  HRESULT STDMETHODCALLTYPE CompareEndpoints(int endpoint, ITextRangeProvider* target,
                                             int targetEndpoint, int* comparison) override;
  HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(int unit) override;
  HRESULT STDMETHODCALLTYPE FindAttribute(TEXTATTRIBUTEID attribute, VARIANT value, BOOL backward,
                                          ITextRangeProvider** found) override;
  HRESULT STDMETHODCALLTYPE FindText(BSTR text, BOOL backward, BOOL ignoreCase,
                                     ITextRangeProvider** found) override;
  HRESULT STDMETHODCALLTYPE GetAttributeValue(TEXTATTRIBUTEID attribute, VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY** rectangles) override;
  HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple** element) override;
  HRESULT STDMETHODCALLTYPE GetText(int maxLength, BSTR* text) override;
  HRESULT STDMETHODCALLTYPE Move(int unit, int count, int* moved) override;
  HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(int endpoint, int unit, int count,
                                               int* moved) override;
  HRESULT STDMETHODCALLTYPE MoveEndpointByRange(int endpoint, ITextRangeProvider* target,
                                                int targetEndpoint) override;
  HRESULT STDMETHODCALLTYPE Select() override;
  HRESULT STDMETHODCALLTYPE AddToSelection() override;
  HRESULT STDMETHODCALLTYPE RemoveFromSelection() override;
  HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL alignToTop) override;
  HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY** children) override;

 private:
  ~AutomationTextRange();
  // The view, with both ends clamped to its text; null once it has gone.
  TextView* live();
  AutomationTextRange* endpointPartner(ITextRangeProvider* target, int endpoint,
                                       int targetEndpoint);
  std::size_t& end(int endpoint) { return endpoint == 0 ? start_ : end_; }

  AutomationElement& element_;
  std::size_t start_;
  std::size_t end_;
  std::atomic<ULONG> references_ = 1;
};

// One of ours, or null (a range from another provider).
AutomationTextRange* OwnRange(ITextRangeProvider* range);

}  // namespace platform::backend
