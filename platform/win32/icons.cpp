#include "platform/win32/icons.h"

#include <cstdint>

#include "platform/application.h"
#include "platform/win32/runtime.h"

namespace platform::backend {

namespace {

// The executable's resource script names its icon 1.
constexpr int kProgramIconResource = 1;
// CreateIconFromResourceEx takes this format version.
constexpr DWORD kIconFormat = 0x00030000;

bool IsProgramIcon(const IconSet& icon) {
  const IconSet& program = App().icon;
  return !icon.empty() && !program.empty() &&
         icon.images().front().data() == program.images().front().data();
}

// A PNG's width: the first four bytes of its header chunk, big-endian.
int PngWidth(std::span<const std::uint8_t> png) {
  if (png.size() < 24) return 0;
  return png[16] << 24 | png[17] << 16 | png[18] << 8 | png[19];
}

HICON FromPng(const IconSet& icon, int pixels) {
  std::span<const std::uint8_t> best;
  for (const auto& png : icon.images()) {
    best = png;  // smallest first: the first at least as large as asked
    if (PngWidth(png) >= pixels) break;
  }
  if (best.empty()) return nullptr;
  return CreateIconFromResourceEx(const_cast<PBYTE>(best.data()), static_cast<DWORD>(best.size()),
                                  TRUE, kIconFormat, pixels, pixels, LR_DEFAULTCOLOR);
}

}  // namespace

HICON MakeIcon(const IconSet& icon, int pixels) {
  if (IsProgramIcon(icon)) {
    HANDLE resource = LoadImageW(TheRuntime().instance, MAKEINTRESOURCEW(kProgramIconResource),
                                 IMAGE_ICON, pixels, pixels, LR_DEFAULTCOLOR);
    if (resource) return static_cast<HICON>(resource);
  }
  return FromPng(icon, pixels);
}

}  // namespace platform::backend
