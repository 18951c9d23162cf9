// The direction of each paragraph (a line of text, between two breaks), as
// the Unicode bidirectional algorithm decides it (rules P2 and P3): that of
// its first strong character, left to right when it has none. Every screen
// line of a wrapped paragraph is laid out in it, as QPlainTextEdit lays out
// its blocks, so a screen line that starts with a word of the other
// direction does not turn round.
//
// The answers are kept for a few paragraphs with what was read of them, and
// follow edits, so that asking for the lines of one paragraph of 10 M units
// reads each unit about once, not once per line.
#pragma once

#include <array>
#include <cstddef>

#include "platform/text/line_shaper.h"
#include "platform/text/text_buffer.h"

namespace platform::text {

class ParagraphDirections {
 public:
  explicit ParagraphDirections(const TextBuffer& text) : text_(text) {}

  // The direction of the paragraph that holds `position`, its strong
  // characters told by `shaper`.
  Direction at(std::size_t position, LineShaper& shaper);
  // After an edit: `removed` units at `position` gave way to `inserted`.
  void update(std::size_t position, std::size_t removed, std::size_t inserted);
  void clear() { known_ = {}; }

 private:
  struct Paragraph {
    bool valid = false;
    std::size_t start = 0;    // its first unit
    std::size_t checked = 0;  // [start, checked) holds no break
    std::size_t scanned = 0;  // [start, scanned) holds no strong character
    bool decided = false;
    Direction direction = Direction::LeftToRight;
  };
  Paragraph& find(std::size_t position);
  void decide(Paragraph& paragraph, LineShaper& shaper) const;

  const TextBuffer& text_;
  std::array<Paragraph, 64> known_{};
  std::size_t next_ = 0;  // the entry to reuse next
};

}  // namespace platform::text
