// Text on the desktop's clipboard, and on X11 its selection (PRIMARY). What
// another program offers is read as its UTF-8 bytes (text/plain;charset=utf-8
// where it offers that, else text/plain, which is UTF8_STRING as Qt reads it)
// and decoded here, so that a leading U+FEFF and NULs arrive as they left; a
// byte that is not UTF-8 becomes U+FFFD. What this program put there is read
// back as it was put.
//
// Asking another program waits on it, and Qt gives up on one that never
// answers only after seconds. So a read asks once for the formats (Qt keeps
// the answer while the owner stays) and then for the text, and whether a
// paste may find text is known without asking: from our own ownership, or
// from what the last read found since the clipboard last changed hands.
#pragma once

#include <QClipboard>
#include <string>
#include <string_view>

namespace platform::backend {

// The text of the clipboard or of the selection; empty when there is none.
// Throws std::bad_alloc (or std::length_error) when there is no memory for it.
std::u16string ReadClipboardText(QClipboard::Mode mode);
// Whether a paste may find text on the clipboard: false only when it is known
// to find none.
bool ClipboardMayHoldText();
// Puts `text` on the clipboard, breaks as the caller has them.
void PutTextOnClipboard(std::u16string_view text);

}  // namespace platform::backend
