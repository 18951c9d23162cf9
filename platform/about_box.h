// The About box, with the arguments of the Windows shell's: the owner window,
// the application text and the other text in the system's ANSI code page, and
// the icon. It is modal to its owner, which it belongs to; other windows keep
// working meanwhile. It returns when the user closes it.
//
// Look: titled "Acerca de " and the application text, with the icon, the
// application text, the other text as lines (CR LF breaks them), and an
// "Aceptar" button.
#pragma once

#include <string>
#include <string_view>

#include "platform/icon.h"
#include "platform/types.h"

namespace platform {

int ShellAbout(WindowHandle owner, std::string_view appText, std::string_view otherText,
               const IconSet& icon);

// The texts' conversion to and from the system's ANSI code page, part of the
// box's contract: a window converts its texts with ToAnsi before it calls
// ShellAbout. Each backend defines them: on Windows the system's own
// conversion (WideCharToMultiByte and MultiByteToWideChar with CP_ACP, and
// WC_NO_BEST_FIT_CHARS, so that no look-alike replaces a character);
// elsewhere Windows-1252. A code unit with no form in the page becomes '?'.
std::string ToAnsi(std::u16string_view text);
std::u16string FromAnsi(std::string_view text);

}  // namespace platform
