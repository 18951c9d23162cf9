// The editor of a text box, written once for every toolkit: it owns the
// editing (TextEditing), the screen lines (TextLayout), the scroll position,
// the column that Up and Down aim at, the mouse's gestures and the dragging
// of selected text, and decides what each key, click and menu entry does.
// A backend turns its toolkit's events into the calls below and implements
// an EditorSurface (editor_surface.h) for drawing, measuring and the rest.
//
// After every change of the text the editor lays out again, clamps the
// scroll position (a shorter text never leaves its top scrolled away), keeps
// the cursor in view and tells its clients, in the order they were added.
//
// An edit refused for want of memory (TextEditing says so), or memory that
// runs out while the clipboard is read or the clients follow the edit,
// beeps and leaves every text as it is: those failures stop here.
//
// Not here: how a line is shaped or drawn (the surface's paintLine), undo's
// grouping or the inside of an edit (TextEditing), the toolkit's keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/advances.h"
#include "platform/text/edit_menu.h"
#include "platform/text/editor_surface.h"
#include "platform/text/key_bindings.h"
#include "platform/text/mouse_gestures.h"
#include "platform/text/text_editing.h"
#include "platform/text/text_layout.h"

namespace platform::text {

// Told of what happens to the text: screen readers, the box's Change.
class EditorClient {
 public:
  virtual ~EditorClient() = default;
  virtual void textChanged(const Change& change) { (void)change; }
  // The cursor or the selection moved (also after each change of the text).
  virtual void selectionChanged() {}
};

// The font's facts the editor lays out with, in the surface's pixels.
struct EditorFont {
  Advances::Measure measure;
  // When set, words are measured and lines hit-tested shaped, by it
  // (line_shaper.h); it outlives the layout the font makes.
  LineShaper* shaper = nullptr;
  double lineHeight = 1;
  double tabStop = 80;
  double averageCharWidth = 8;  // the sideways scroll bar's arrow step
  double caretHeight = 0;       // zero: the line's height
};

// What a press of the left button is, beyond where it is.
struct Press {
  int clicks = 1;  // as the toolkit counts them: 2 for a double click
  bool shift = false;
  std::int64_t time = 0;        // milliseconds, any clock
  std::int64_t interval = 400;  // the system's double-click time
  double slop = 4;              // and distance, in pixels
};

class Editor {
 public:
  explicit Editor(EditorSurface& surface);
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;
  ~Editor();

  const TextEditing& editing() const { return editing_; }
  TextLayout& layout() { return *layout_; }
  Advances& advances() { return *advances_; }
  double lineHeight() const { return font_.lineHeight; }

  // Setup. The size is the text area's in pixels.
  void setFont(EditorFont font);
  void setViewSize(double width, double height);
  void setWrapping(bool wrapping);
  // A single-line box takes no Return and no Tab.
  void setMultiLine(bool multiLine);
  void setCaretWidth(double width) { caretWidth_ = width; }

  // The keyboard. key() is true when the box took the key.
  bool key(EditorKey key, Modifiers modifiers);
  void perform(Command command, bool extend = false);
  // What a key typed, or an input method committed; control codes are dropped.
  void typeText(std::u16string_view text);
  // The input method's composition: `replace` units around the cursor (from
  // `from` units away) give way to `commit`, and `preedit` is shown at the cursor.
  void compose(std::ptrdiff_t from, std::size_t replace, std::u16string_view commit,
               std::u16string_view preedit, std::size_t preeditCursor);
  std::u16string_view preedit() const { return preedit_; }
  std::size_t preeditCursor() const { return preeditCursor_; }

  // The program's own edits, and screen readers'.
  void setAll(std::u16string_view text);
  void setCursorPosition(std::size_t position);
  void select(std::size_t anchor, std::size_t cursor) { select(Selection{anchor, cursor}); }
  void replace(std::size_t start, std::size_t end, std::u16string_view text);

  // The mouse, at points of the view.
  void press(double x, double y, const Press& press);
  void move(double x, double y);
  void release(double x, double y);
  void middleClick(double x, double y);
  // The drag's timer while the pointer is above or below the view.
  void autoScroll(double x, double y);
  // Text dragged over the box, and dropped: `move` when the source lets go
  // of it. A drop onto the selection it came from does nothing.
  void dragOver(double x, double y);
  void dragLeave();
  void drop(double x, double y, std::u16string_view text, bool move);

  // The right-click menu, as it is now, and an entry chosen from it.
  std::vector<MenuEntry> menu();
  void choose(MenuItem item) { perform(CommandOf(item)); }

  // Scrolling: by the scroll bars, the wheel, or in lines.
  void scrollTo(std::ptrdiff_t line);
  void scrollBy(std::ptrdiff_t lines) { scrollTo(std::ptrdiff_t(topLine_) + lines); }
  void scrollSidewaysTo(double x);
  void scrollSidewaysBy(double dx) { scrollSidewaysTo(scrollX_ + dx); }
  double sidewaysStep() const { return font_.averageCharWidth; }
  std::size_t topLine() const { return topLine_; }
  double scrollX() const { return scrollX_; }
  std::size_t visibleLines() const;
  void ensureCursorVisible();
  // One idle slice of the layout of what is off screen.
  void continueLayout();

  // Paints the rows the view's y range [top, bottom) touches.
  void paint(double top, double bottom);
  // The caret's rectangle in the view.
  Rect caretRect();
  // The position nearest to a point of the view.
  std::size_t positionAt(double x, double y);

  void addClient(EditorClient& client);
  void removeClient(EditorClient& client);

 private:
  class LayoutClient;

  // Runs an editing step (which returns its EditOutcome); see above.
  template <typename Step>
  void edit(Step step) {
    try {
      if (step() == EditOutcome::Refused) surface_.beep();
    } catch (const std::bad_alloc&) {
      surface_.beep();
    } catch (const std::length_error&) {
      surface_.beep();
    }
  }

  // What one view row shows, to tell which rows an event changed.
  struct ShownRow {
    bool hasLine = false;
    // Its text was edited: it matches no row, so it is repainted.
    bool edited = false;
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t selectionStart = 0;
    std::size_t selectionEnd = 0;
    bool breakSelected = false;
    std::optional<std::size_t> caret;
    // Its paragraph's: a letter typed in another row of it can turn it round.
    Direction direction = Direction::LeftToRight;
    bool operator==(const ShownRow&) const = default;
  };
  struct ShownView {
    std::size_t topLine = 0;
    double scrollX = 0;
    std::u16string preedit;
    std::size_t preeditCursor = 0;
    std::vector<ShownRow> rows;  // rows [0, visibleLines()], the partly shown one included
  };

  void afterChange(const Change& change);
  void afterCursorMove();
  // Repaints the rows that show something else than they did; all of the
  // view after a change of size, font, wrapping or scroll position.
  void repaintChanged();
  void repaintAll() {
    repaintAll_ = true;
    repaintChanged();
  }
  std::vector<ShownRow> shownRows();
  // Moves the rows shown through an edit, marking those it touched.
  void shiftShownRows(const Change& change);
  LinePaint linePaint(std::size_t row, const ScreenLine& line, std::size_t caretLine);
  void moveTo(std::size_t position, bool extend);
  void moveByLines(std::ptrdiff_t lines, bool extend);
  void select(const Selection& selection);
  std::size_t cursorTarget(Command command, bool extend);
  bool copy();  // false when there was nothing to copy, or no memory for it
  void paste();
  void placeCaret();
  void clampScroll();
  void updateScrollBars();
  ScreenLine screenLine(std::size_t line);
  double textWidth() const;
  void rebuildLayout();
  bool inSelection(std::size_t position) const;

  EditorSurface& surface_;
  TextEditing editing_;
  EditorFont font_;
  std::unique_ptr<Advances> advances_;
  std::unique_ptr<TextLayout> layout_;
  std::unique_ptr<LayoutClient> layoutClient_;
  std::vector<EditorClient*> clients_;

  double viewWidth_ = 0;
  double viewHeight_ = 0;
  bool wrapping_ = true;
  bool multiLine_ = true;
  double caretWidth_ = 1;
  std::size_t topLine_ = 0;
  double scrollX_ = 0;
  double widest_ = 0;  // the furthest x the cursor reached, for the sideways bar
  double goalX_ = -1;  // where Up and Down aim while they repeat; negative: the cursor's x

  ClickCounter clicks_;
  MouseGestures gestures_;
  bool selecting_ = false;  // the left button is down, selecting
  // A press on the selection: a drag of the text, or at release a click there.
  bool pressedOnSelection_ = false;
  double pressX_ = 0;
  double pressY_ = 0;
  double dragSlop_ = 4;
  std::optional<std::size_t> dropAt_;  // where dragged text would go
  bool draggingOut_ = false;           // our own text is being dragged
  bool droppedInside_ = false;         // and it was moved within the box

  std::u16string preedit_;
  std::size_t preeditCursor_ = 0;

  ShownView shown_;
  bool repaintAll_ = true;
};

}  // namespace platform::text
