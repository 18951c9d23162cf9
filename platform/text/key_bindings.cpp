/*
 * Keeps the key table of the text box and finds the row for a key pressed with given modifiers.
 * The table is constant and the lookup scans it from the top, so if two rows had the same key and
 * modifiers the first would win. A row that leaves out its last value does not extend the
 * selection.
 */
#include "platform/text/key_bindings.h"

#include <algorithm>
#include <iterator>

namespace platform::text {

namespace {

using enum EditorKey;
using M = Modifiers;
constexpr M kShift = M::Shift;
constexpr M kCtrl = M::Control;
constexpr M kCtrlShift = M::Control | M::Shift;

// As QPlainTextEdit and the system's edit control take them. Where those two
// differ, Control+Return types a break (as the edit control; QPlainTextEdit
// does nothing). Shift+Tab types a tab in both; Insert alone does nothing in
// both (neither has an overwrite mode).
constexpr KeyBinding kBindings[] = {
    {Left, M::None, Command::CharLeft},
    {Left, kShift, Command::CharLeft, true},
    {Left, kCtrl, Command::WordLeft},
    {Left, kCtrlShift, Command::WordLeft, true},
    {Right, M::None, Command::CharRight},
    {Right, kShift, Command::CharRight, true},
    {Right, kCtrl, Command::WordRight},
    {Right, kCtrlShift, Command::WordRight, true},
    {Up, M::None, Command::LineUp},
    {Up, kShift, Command::LineUp, true},
    {Down, M::None, Command::LineDown},
    {Down, kShift, Command::LineDown, true},
    {Home, M::None, Command::LineStart},
    {Home, kShift, Command::LineStart, true},
    {Home, kCtrl, Command::TextStart},
    {Home, kCtrlShift, Command::TextStart, true},
    {End, M::None, Command::LineEnd},
    {End, kShift, Command::LineEnd, true},
    {End, kCtrl, Command::TextEnd},
    {End, kCtrlShift, Command::TextEnd, true},
    {PageUp, M::None, Command::PageUp},
    {PageUp, kShift, Command::PageUp, true},
    {PageDown, M::None, Command::PageDown},
    {PageDown, kShift, Command::PageDown, true},

    {Backspace, M::None, Command::DeleteBack},
    {Backspace, kShift, Command::DeleteBack},
    {Backspace, kCtrl, Command::DeleteWordBack},
    {Delete, M::None, Command::DeleteForward},
    {Delete, kCtrl, Command::DeleteWordForward},
    {Delete, kShift, Command::Cut},
    {Insert, M::None, Command::Nothing},
    {Insert, kCtrl, Command::Copy},
    {Insert, kShift, Command::Paste},
    {Return, M::None, Command::InsertBreak},
    {Return, kShift, Command::InsertBreak},
    {Return, kCtrl, Command::InsertBreak},
    {Tab, M::None, Command::InsertTab},
    {Tab, kShift, Command::InsertTab},

    {A, kCtrl, Command::SelectAll},
    {C, kCtrl, Command::Copy},
    {V, kCtrl, Command::Paste},
    {X, kCtrl, Command::Cut},
    {Y, kCtrl, Command::Redo},
    {Z, kCtrl, Command::Undo},
    {Z, kCtrlShift, Command::Redo},
};

}  // namespace

// The span views the static table, so it stays valid as long as the program runs.
std::span<const KeyBinding> DefaultKeyBindings() {
  return kBindings;
}

std::optional<KeyBinding> BindingFor(EditorKey key, Modifiers modifiers) {
  const auto* found =
      std::find_if(std::begin(kBindings), std::end(kBindings), [&](const KeyBinding& binding) {
        // Compares the whole modifier set, not single bits: Control with Alt is 6, not 2, so it
        // does not match the Control+V row and pastes nothing.
        return binding.key == key && binding.modifiers == modifiers;
      });
  // No row differs from a row with Command::Nothing: Control+Shift+Up gives no binding, while
  // Insert alone gives one that does nothing.
  if (found == std::end(kBindings)) return std::nullopt;
  return *found;
}

// Relies on the order of Command: the moves come first and PageDown is the last of them. A move
// added after PageDown would not be recognised, and an edit placed before it would pass as a move.
bool IsMove(Command command) {
  return command <= Command::PageDown;
}

}  // namespace platform::text
