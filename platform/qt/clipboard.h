// Text on the desktop's clipboard. What another program offers is read as
// its UTF-8 bytes (text/plain;charset=utf-8 where it offers that, else
// text/plain, which is UTF8_STRING as Qt reads it) and decoded here, so that
// a leading U+FEFF and NULs arrive as they left; a byte that is not UTF-8
// becomes U+FFFD. What this program put there is read back as it was put.
//
// Asking another program waits on it, and Qt gives up on one that never
// answers only after seconds. So a read asks once for the formats (Qt keeps
// the answer while the owner stays) and then for the text, and whether a
// paste may find text is known without asking: from our own ownership, or
// from what the last read found since the clipboard last changed hands.
#pragma once

#include <cstddef>
#include <string>

#include "platform/text/text_buffer.h"

namespace platform::backend {

// The clipboard's text; empty when it has none. Throws std::bad_alloc (or
// std::length_error) when there is no memory for it.
std::u16string ReadClipboardText();
// Whether a paste may find text: false only when it is known to find none.
bool ClipboardMayHoldText();
// Puts `count` units of `text` from `start` on the clipboard, breaks as the
// LFs of the store, as the desktop wants them.
void PutTextOnClipboard(const text::TextBuffer& text, std::size_t start, std::size_t count);

}  // namespace platform::backend
