/*
 * Builds the right-click menu from the editing state and turns a chosen entry back into the
 * Command that Editor::choose hands to perform. Neither function keeps state, so a menu is a
 * snapshot that a later edit makes stale.
 */
#include "platform/text/edit_menu.h"

namespace platform::text {

std::vector<MenuEntry> EditMenu(const TextEditing& editing, bool clipboardHasText) {
  const bool selection = editing.hasSelection();
  return {
      {MenuItem::Undo, editing.canUndo()},
      {MenuItem::Redo, editing.canRedo()},
      {MenuItem::Separator, false},
      {MenuItem::Cut, selection},
      {MenuItem::Copy, selection},
      {MenuItem::Paste, clipboardHasText},
      {MenuItem::Delete, selection},
      {MenuItem::Separator, false},
      {MenuItem::SelectAll, editing.text().size() > 0},
  };
}

Command CommandOf(MenuItem item) {
  switch (item) {
    case MenuItem::Undo:
      return Command::Undo;
    case MenuItem::Redo:
      return Command::Redo;
    case MenuItem::Cut:
      return Command::Cut;
    case MenuItem::Copy:
      return Command::Copy;
    case MenuItem::Paste:
      return Command::Paste;
    case MenuItem::Delete:
      return Command::DeleteSelection;
    case MenuItem::SelectAll:
      return Command::SelectAll;
    // With no default case, a compiler can warn about an item added without a command.
    case MenuItem::Separator:
      break;
  }
  return Command::Nothing;
}

}  // namespace platform::text
