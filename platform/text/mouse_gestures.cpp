/*
 * Turns presses and drags into an anchor and a cursor. A press fixes the unit and the origin
 * range, and each drag is computed afresh from those two, so moving the pointer back shrinks the
 * selection again. That is why press has to come before dragTo.
 */
#include "platform/text/mouse_gestures.h"

#include <algorithm>
#include <cmath>

#include "platform/text/line_breaks.h"

namespace platform::text {

int ClickCounter::count(int toolkitClicks, double x, double y, std::int64_t time,
                        std::int64_t interval, double slop) {
  if (toolkitClicks >= 2) {
    afterDouble_ = true;
    doubleTime_ = time;
    doubleX_ = x;
    doubleY_ = y;
    return 2;
  }
  // The distance is the sum of both offsets: with a slop of 4, a press 3 right and 1 down still
  // counts, 3 right and 2 down does not.
  const bool third = afterDouble_ && time - doubleTime_ <= interval &&
                     std::abs(x - doubleX_) + std::abs(y - doubleY_) <= slop;
  // Cleared whether or not it matched, so a fourth quick press starts again at 1.
  afterDouble_ = false;
  return third ? 3 : 1;
}

std::pair<std::size_t, std::size_t> TextLineAround(const TextBuffer& text, std::size_t position) {
  position = std::min(position, text.size());
  std::size_t start = position;
  while (start > 0 && text.at(start - 1) != kBreak) --start;
  const std::size_t end = text.find(kBreak, position);
  // Without a later break, find gives the text's size, and the clamp keeps end + 1 inside: in
  // "ab\ncd", position 1 gives {0, 3} and position 4 gives {3, 5}.
  return {start, std::min(end + 1, text.size())};
}

std::pair<std::size_t, std::size_t> MouseGestures::unitAround(const TextEditing& editing,
                                                              std::size_t position) const {
  switch (unit_) {
    case SelectionUnit::Word:
      return editing.wordAround(position);
    case SelectionUnit::Line:
      return TextLineAround(editing.text(), position);
    case SelectionUnit::Character:
      break;
  }
  return {position, position};
}

Selection MouseGestures::press(const TextEditing& editing, std::size_t position, int clicks,
                               bool shift) {
  if (shift) {
    // Extends from the anchor there is, by characters, as the drag after it.
    unit_ = SelectionUnit::Character;
    // An empty origin at the old anchor makes later drags extend from there too.
    originStart_ = originEnd_ = editing.anchor();
    return {editing.anchor(), position};
  }
  unit_ = clicks >= 3   ? SelectionUnit::Line
          : clicks == 2 ? SelectionUnit::Word
                        : SelectionUnit::Character;
  std::tie(originStart_, originEnd_) = unitAround(editing, position);
  return {originStart_, originEnd_};
}

Selection MouseGestures::dragTo(const TextEditing& editing, std::size_t position) const {
  const auto [start, end] = unitAround(editing, position);
  // Before what the press selected, the selection grows leftwards from its
  // end; elsewhere rightwards from its start.
  if (position < originStart_) return {originEnd_, start};
  // The maximum keeps the pressed unit whole: with origin [4, 7), a drag into the word [8, 11)
  // gives {4, 11}, while one into [0, 3) returned {7, 0} above.
  return {originStart_, std::max(end, originEnd_)};
}

}  // namespace platform::text
