// Editor: the mouse. The left button selects by the gesture's unit
// (mouse_gestures.h); a press on the selection drags its text instead, or,
// released where it was, puts the cursor there. Dropped text goes where the
// pointer is; moved within the box, it leaves its old place.
#include <algorithm>
#include <cmath>

#include "platform/text/editor.h"

namespace platform::text {

bool Editor::inSelection(std::size_t position) const {
  return editing_.hasSelection() && position >= editing_.selectionStart() &&
         position < editing_.selectionEnd();
}

void Editor::select(const Selection& selection) {
  editing_.select(selection.anchor, selection.cursor);
  afterCursorMove();
}

void Editor::press(double x, double y, const Press& press) {
  const int clicks = clicks_.count(press.clicks, x, y, press.time, press.interval, press.slop);
  dragSlop_ = press.slop;
  const std::size_t position = positionAt(x, y);
  if (clicks == 1 && !press.shift && inSelection(position)) {
    pressedOnSelection_ = true;
    pressX_ = x;
    pressY_ = y;
    return;
  }
  selecting_ = true;
  select(gestures_.press(editing_, position, clicks, press.shift));
}

void Editor::move(double x, double y) {
  if (pressedOnSelection_) {
    if (std::abs(x - pressX_) + std::abs(y - pressY_) <= dragSlop_) return;
    pressedOnSelection_ = false;
    draggingOut_ = true;
    droppedInside_ = false;
    DropEffect effect = DropEffect::None;
    // A copy of a selection too big for memory drags nothing, with a beep.
    edit([&] {
      effect = surface_.dragText(editing_.selectedText());
      return EditOutcome::Nothing;
    });
    draggingOut_ = false;
    // Moved to another program: it leaves the box. Dropped within the box,
    // the drop did what there was to do.
    if (effect == DropEffect::Move && !droppedInside_)
      edit([this] { return editing_.removeSelection(); });
    return;
  }
  if (!selecting_) return;
  surface_.setAutoScroll(y < 0 || y >= viewHeight_);
  select(gestures_.dragTo(editing_, positionAt(x, y)));
}

void Editor::autoScroll(double x, double y) {
  if (!selecting_ || (y >= 0 && y < viewHeight_)) return surface_.setAutoScroll(false);
  scrollBy(y < 0 ? -1 : 1);
  select(gestures_.dragTo(editing_, positionAt(x, y)));
}

void Editor::release(double x, double y) {
  if (pressedOnSelection_) {
    pressedOnSelection_ = false;
    moveTo(positionAt(x, y), false);
  }
  selecting_ = false;
  surface_.setAutoScroll(false);
}

void Editor::middleClick(double x, double y) {
  edit([&] {
    const std::optional<std::u16string> text = clipboard_.selectionText();
    if (!text || text->empty()) return EditOutcome::Nothing;
    editing_.setCursor(positionAt(x, y), false);
    return editing_.paste(*text);
  });
}

void Editor::dragOver(double x, double y) {
  dropAt_ = positionAt(x, y);
  placeCaret();
  repaintChanged();
}

void Editor::dragLeave() {
  dropAt_.reset();
  repaintChanged();
}

void Editor::drop(double x, double y, std::u16string_view text, bool move) {
  dropAt_.reset();
  std::size_t position = positionAt(x, y);
  if (draggingOut_) {
    droppedInside_ = true;
    const std::size_t start = editing_.selectionStart();
    const std::size_t end = editing_.selectionEnd();
    // Onto itself: nothing moves.
    if (position >= start && position <= end) return repaintChanged();
    if (move) {
      // One edit, undone in one step; the moved text is selected.
      bool moved = false;
      edit([&] {
        const EditOutcome outcome = editing_.moveSelection(position);
        moved = outcome == EditOutcome::Done;
        return outcome;
      });
      if (!moved) return;  // refused: nothing moves
      const std::size_t length = end - start;
      return select({editing_.cursor() - length, editing_.cursor()});
    }
  }
  editing_.setCursor(position, false);
  bool pasted = false;
  edit([&] {
    const EditOutcome outcome = editing_.paste(text);
    pasted = outcome == EditOutcome::Done;
    return outcome;
  });
  if (pasted) select({position, editing_.cursor()});
}

std::vector<MenuEntry> Editor::menu() {
  return EditMenu(editing_, clipboard_.clipboardHasText());
}

}  // namespace platform::text
