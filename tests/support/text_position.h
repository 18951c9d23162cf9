// Positions of a text box's Text(), where each break reads as CR LF, in its
// store, where each is one LF: what the drivers give the text's layout.
#pragma once

#include <algorithm>
#include <cstddef>

#include "platform/text/text_buffer.h"

namespace driver {

// The stored position of `position` in the text read back; the CR and the
// LF of a break both stand for the stored break, which ends its line.
inline std::size_t StoredPosition(const platform::text::TextBuffer& text, std::size_t position) {
  std::size_t stored = 0;
  std::size_t read = 0;  // units of Text() before `stored`
  for (;;) {
    const std::size_t next = text.find(u'\n', stored);
    if (position - read <= next - stored || next == text.size())
      return std::min(stored + (position - read), text.size());
    read += next - stored + 2;
    stored = next + 1;
    if (read > position) return next;
  }
}

// The position of Text() of the stored `position`: each break before it
// reads as two units.
inline std::size_t TextPosition(const platform::text::TextBuffer& text, std::size_t position) {
  std::size_t breaks = 0;
  for (std::size_t at = text.find(u'\n', 0, position); at < position;
       at = text.find(u'\n', at + 1, position))
    ++breaks;
  return position + breaks;
}

}  // namespace driver
