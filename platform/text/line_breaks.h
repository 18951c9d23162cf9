// Line breaks as the text store holds them: every break that comes in (CR LF,
// a lone CR or LF, U+2028, U+2029) becomes one LF, and each LF is read back as
// CR LF. Nothing else is touched: NUL, lone surrogates and noncharacters pass
// as they are. No I/O, no toolkit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::text {

inline constexpr char16_t kBreak = u'\n';

// Writes `text` with its breaks made single LFs to `out`, which has room for
// text.size() units; returns how many were written.
std::size_t WriteWithSingleBreaks(std::u16string_view text, char16_t* out);
std::u16string WithSingleBreaks(std::u16string_view text);

class TextBuffer;

// Appends `text` to `out` with each LF written as CR LF.
void AppendWithCrLf(std::u16string_view text, std::u16string& out);
// The whole of `store` with each LF written as CR LF: a text box's text.
std::u16string TextWithCrLf(const TextBuffer& store);

}  // namespace platform::text
