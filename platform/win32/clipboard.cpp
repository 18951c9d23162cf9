#include "platform/win32/clipboard.h"

#include <algorithm>
#include <cstddef>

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

namespace {

// The clipboard open for as long as it lives.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) : opened_(OpenClipboard(owner)) {}
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  ~OpenedClipboard() {
    if (opened_) CloseClipboard();
  }
  bool opened() const { return opened_; }

 private:
  bool opened_;
};

// A global memory block locked for as long as it lives.
class LockedMemory {
 public:
  explicit LockedMemory(HANDLE memory)
      : memory_(memory), data_(static_cast<const char16_t*>(GlobalLock(memory))) {}
  LockedMemory(const LockedMemory&) = delete;
  LockedMemory& operator=(const LockedMemory&) = delete;
  ~LockedMemory() {
    if (data_) GlobalUnlock(memory_);
  }
  const char16_t* data() const { return data_; }
  std::size_t units() const { return GlobalSize(memory_) / sizeof(char16_t); }

 private:
  HANDLE memory_;
  const char16_t* data_;
};

}  // namespace

std::u16string ReadTextFromClipboard(HWND owner) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return {};
  const OpenedClipboard clipboard(owner);
  if (!clipboard.opened()) return {};
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return {};
  const LockedMemory memory(data);
  if (!memory.data()) return {};
  // The text ends at its first NUL, and never runs past its memory.
  const char16_t* end = std::find(memory.data(), memory.data() + memory.units(), u'\0');
  return std::u16string(memory.data(), end);
}

}  // namespace platform::backend
