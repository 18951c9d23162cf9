#include "platform/win32/clipboard.h"

#include <algorithm>

namespace platform::backend {

bool PutTextOnClipboard(HWND owner, std::u16string_view text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  bool put = false;
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t))) {
    if (auto* out = static_cast<char16_t*>(GlobalLock(memory))) {
      std::copy(text.begin(), text.end(), out);
      out[text.size()] = 0;
      GlobalUnlock(memory);
      put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    if (!put) GlobalFree(memory);  // the clipboard owns it once taken
  }
  CloseClipboard();
  return put;
}

}  // namespace platform::backend
