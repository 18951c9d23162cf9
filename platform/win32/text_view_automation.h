// What UI Automation clients (screen readers, magnifiers, test tools) find in
// a TextView, beside its MSAA object (text_view_accessible.h): an element of
// type Edit with the value pattern and the text pattern over the box's text,
// and its events as the text changes and the caret or the selection moves.
//
// The text the patterns give is the box's, each break as CR LF, as the MSAA
// value and the Text property give it; a range's ends are positions of the
// store, so a range never ends between a CR and its LF. Ranges follow the
// edits made after they were given out (an end after the edit moves with the
// text, one inside removed text goes to the edit's place, text put where an
// end stands goes after it) and are clamped to
// the text whenever they are read, so no order of calls reads past the end.
// Every object handed out outlives the window safely: once the window has
// gone, each call answers UIA_E_ELEMENTNOTAVAILABLE.
//
// The element asks to be called by COM's threading rules, so the core calls
// it on the window's thread, the apartment it lives in (Wine's calls it on a
// thread of its own otherwise); a call that still comes on another thread
// is answered UIA_E_ELEMENTNOTAVAILABLE, never let race the window.
#pragma once

#include <windows.h>

#include <string>

#include "platform/text/editor.h"

struct IRawElementProviderSimple;

namespace platform::backend {

class TextView;
class AutomationElement;

class TextViewAutomation final : public text::EditorClient {
 public:
  // After the view's window is made: the box's automation id is its number
  // among the text boxes of its window made so far.
  explicit TextViewAutomation(TextView& view);
  TextViewAutomation(const TextViewAutomation&) = delete;
  TextViewAutomation& operator=(const TextViewAutomation&) = delete;
  ~TextViewAutomation() override;

  // The answer to WM_GETOBJECT with UiaRootObjectId.
  LRESULT answer(WPARAM wParam, LPARAM lParam);
  // The element's provider, made on first use; a new reference. Null where
  // the system has no UI Automation.
  IRawElementProviderSimple* provider();
  // Before the window goes: every object handed out lets go of the view.
  void disconnect();

  // How many text-changed and selection-changed events the element has
  // handed to the system's core, which took them (a test reads them where
  // the system's clients cannot subscribe).
  int textEventsRaised() const { return textEvents_; }
  int selectionEventsRaised() const { return selectionEvents_; }

  // text::EditorClient
  void textChanged(const text::Change& change) override;
  void selectionChanged() override;

 private:
  bool raise(int event);

  TextView& view_;
  std::u16string automationId_;
  AutomationElement* element_ = nullptr;  // one reference, while connected
  int textEvents_ = 0;
  int selectionEvents_ = 0;
};

}  // namespace platform::backend
