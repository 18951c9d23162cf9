// The keys of a text box and what each does, as one table of data: a key
// with exactly its modifiers gives one command. Both backends translate their
// toolkit's keys into these and ask here; neither decides a key by itself.
//
// Not here: typed characters (text the keyboard produces goes to
// Editor::typeText), or what a command does (editor.cpp).
#pragma once

#include <optional>
#include <span>

namespace platform::text {

// clang-format off
enum class EditorKey {
  Left, Right, Up, Down, Home, End, PageUp, PageDown,
  Backspace, Delete, Insert, Return, Tab,
  A, C, V, X, Y, Z,
};
// clang-format on

// Modifier bits; AltGr, where it comes as Control and Alt, is neither.
enum class Modifiers : unsigned { None = 0, Shift = 1, Control = 2, Alt = 4 };
constexpr Modifiers operator|(Modifiers a, Modifiers b) {
  return Modifiers(unsigned(a) | unsigned(b));
}
constexpr bool Has(Modifiers set, Modifiers bit) {
  return (unsigned(set) & unsigned(bit)) != 0;
}

// clang-format off
enum class Command {
  // Cursor moves; a binding says whether it extends the selection.
  CharLeft, CharRight, WordLeft, WordRight, LineStart, LineEnd, TextStart, TextEnd,
  LineUp, LineDown, PageUp, PageDown,
  // Edits and the clipboard.
  DeleteBack, DeleteForward, DeleteWordBack, DeleteWordForward, DeleteSelection,
  InsertBreak, InsertTab, Cut, Copy, Paste, Undo, Redo, SelectAll,
  // Taken by the box and doing nothing (so that the window does not act on it).
  Nothing,
};
// clang-format on

struct KeyBinding {
  EditorKey key;
  Modifiers modifiers;
  Command command;
  bool extend = false;  // for moves: the selection's anchor stays
};

std::span<const KeyBinding> DefaultKeyBindings();

// The binding of `key` with exactly `modifiers`, or none (the key is not the box's).
std::optional<KeyBinding> BindingFor(EditorKey key, Modifiers modifiers);

bool IsMove(Command command);

}  // namespace platform::text
