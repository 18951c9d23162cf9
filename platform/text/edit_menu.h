// The entries of a text box's right-click menu, in order, and when each is
// enabled; the same on every backend. A backend only shows them with its own
// texts (Qt's translated ones on Linux, Spanish ones on Windows) and hands the
// chosen one back to the editor as its command.
#pragma once

#include <vector>

#include "platform/text/key_bindings.h"
#include "platform/text/text_editing.h"

namespace platform::text {

enum class MenuItem { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll, Separator };

struct MenuEntry {
  MenuItem item;
  bool enabled;
};

// The menu for the box as it is now; `clipboardHasText` is the clipboard's.
std::vector<MenuEntry> EditMenu(const TextEditing& editing, bool clipboardHasText);

// What an entry does (Separator: Nothing).
Command CommandOf(MenuItem item);

}  // namespace platform::text
