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

}  // namespace platform::backend
