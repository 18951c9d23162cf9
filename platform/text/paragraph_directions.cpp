#include "platform/text/paragraph_directions.h"

#include <algorithm>
#include <optional>

#include "platform/text/code_points.h"

namespace platform::text {

namespace {

constexpr char16_t kBreak = u'\n';

}  // namespace

ParagraphDirections::Paragraph& ParagraphDirections::find(std::size_t position) {
  for (Paragraph& paragraph : known_) {
    if (!paragraph.valid || position < paragraph.start) continue;
    // Read on from what is known to hold no break, up to the position.
    const std::size_t at = text_.find(kBreak, paragraph.checked, position);
    if (at < position) {
      paragraph.checked = at;  // its end: never read past again
      continue;
    }
    paragraph.checked = std::max(paragraph.checked, position);
    return paragraph;
  }
  Paragraph& paragraph = known_[next_];
  next_ = (next_ + 1) % known_.size();
  std::size_t start = std::min(position, text_.size());
  while (start > 0 && text_.at(start - 1) != kBreak) --start;
  paragraph = {true, start, position, start, false, Direction::LeftToRight};
  return paragraph;
}

void ParagraphDirections::decide(Paragraph& paragraph, LineShaper& shaper) const {
  // What is read also proves that no break is in it.
  std::size_t at = paragraph.scanned;
  while (at < text_.size() && text_.at(at) != kBreak) {
    const CodePointAt point = CodePointFrom(text_, at);
    if (const std::optional<Direction> strong = shaper.strongDirection(point.value)) {
      paragraph.direction = *strong;
      paragraph.scanned = at;
      paragraph.checked = std::max(paragraph.checked, point.end);
      paragraph.decided = true;
      return;
    }
    at = point.end;
  }
  paragraph.direction = Direction::LeftToRight;
  paragraph.scanned = at;
  paragraph.checked = std::max(paragraph.checked, at);
  paragraph.decided = true;
}

Direction ParagraphDirections::at(std::size_t position, LineShaper& shaper) {
  Paragraph& paragraph = find(position);
  if (!paragraph.decided) decide(paragraph, shaper);
  return paragraph.direction;
}

void ParagraphDirections::update(std::size_t position, std::size_t removed, std::size_t inserted) {
  const std::size_t end = position + removed;
  std::optional<int> breakInserted;
  for (Paragraph& paragraph : known_) {
    if (!paragraph.valid) continue;
    if (end < paragraph.start) {
      // Before the break that opens it: it only moves.
      paragraph.start = paragraph.start - removed + inserted;
      paragraph.checked = paragraph.checked - removed + inserted;
      paragraph.scanned = paragraph.scanned - removed + inserted;
      continue;
    }
    if (position < paragraph.start || end > paragraph.checked) {
      paragraph.valid = false;
      continue;
    }
    // Inside what is known: a break typed splits it; else what was read
    // after the edit moves, and what was read before it stays. Whether the
    // inserted units hold a break is read once, for all paragraphs.
    if (!breakInserted) {
      const std::size_t insertedEnd = position + inserted;
      breakInserted = text_.find(kBreak, position, insertedEnd) < insertedEnd ? 1 : 0;
    }
    if (*breakInserted) {
      paragraph.valid = false;
      continue;
    }
    paragraph.checked = paragraph.checked - removed + inserted;
    if (position <= paragraph.scanned) {
      paragraph.scanned = position;
      paragraph.decided = false;
    }
  }
}

}  // namespace platform::text
