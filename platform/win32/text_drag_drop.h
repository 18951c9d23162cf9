// Dragging text in and out of a TextView with OLE, as other Windows programs
// do: the window is a drop target (RegisterDragDrop) whose drags and drops go
// to the editor, and the editor's selected text leaves by DoDragDrop, as
// CF_UNICODETEXT with CR LF breaks.
//
// Not here: what a drop does to the text, or when a drag starts (editor_mouse.cpp).
#pragma once

#include <ole2.h>
#include <windows.h>

#include <string_view>

#include "platform/text/editor.h"

namespace platform::backend {

class TextDropTarget;

class TextDragDrop {
 public:
  // Registers `window` as a drop target for `editor`; without OLE (it could
  // not start on this thread) nothing is registered, and nothing drags.
  TextDragDrop(HWND window, text::Editor& editor);
  TextDragDrop(const TextDragDrop&) = delete;
  TextDragDrop& operator=(const TextDragDrop&) = delete;
  ~TextDragDrop();

  // Drags `text` out and returns once it was dropped, or not.
  text::DropEffect dragOut(std::u16string_view text);
  // The window's drop target (null without OLE), as the system calls it.
  IDropTarget* target() const;

 private:
  HWND window_;
  bool ole_ = false;
  TextDropTarget* target_ = nullptr;
};

// A data object holding `text` (breaks as LF or CR LF) as CF_UNICODETEXT
// with CR LF breaks; the caller owns the one reference.
IDataObject* MakeTextData(std::u16string_view text);

}  // namespace platform::backend
