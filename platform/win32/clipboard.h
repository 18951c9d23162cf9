// Text on Windows' clipboard, as CF_UNICODETEXT: the convention ends it at
// its first NUL, so what follows one is not carried.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace platform::backend {

// Puts `text` (breaks as the caller has them) on the clipboard in place of
// what was there, opened on behalf of `owner`; false when it could not.
bool PutTextOnClipboard(HWND owner, std::u16string_view text);
// The clipboard's text up to its first NUL, opened on behalf of `owner`;
// empty when it has none or could not be opened. Throws std::bad_alloc when
// there is no memory for it, with the clipboard closed again.
std::u16string ReadTextFromClipboard(HWND owner);

}  // namespace platform::backend
