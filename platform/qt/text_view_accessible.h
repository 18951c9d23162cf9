// What screen readers see of a TextView: an editable text whose interface
// reads and edits ranges of the store (never a copy of the whole text for one
// question), and the events that tell them of edits and cursor moves. Offsets
// are code units of the store, where a line break is one LF.
#pragma once

#include "platform/text/text_editing.h"

namespace platform::backend {

class TextView;

// Makes TextViews answer with the interface below; once per process.
void InstallTextViewAccessibility();
// Only while an assistive technology listens; cheap otherwise.
void NotifyTextChange(TextView& view, const text::Change& change);
void NotifyCursorMove(TextView& view);
// The selection became another one, or none.
void NotifySelectionChange(TextView& view);

}  // namespace platform::backend
