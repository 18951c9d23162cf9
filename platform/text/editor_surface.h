// What the editor (editor.h) needs of a toolkit, and all it needs: measuring
// and drawing one screen line, the caret's place, repaints, the scroll bars,
// dragging text out, a timer for idle layout and one for scrolling while a
// drag is outside, and a beep (the surface); and the clipboards
// (EditorClipboard). Each backend implements them over its own window and
// system; the editor decides everything else.
//
// Coordinates are the view's pixels: x from the text's left edge scrolled
// sideways, y from the top of the view. Positions are code units of the store.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/text_buffer.h"
#include "platform/text/text_layout.h"

namespace platform::text {

// One screen line of the text: [start, end), where end is the next line's
// start (the line's LF included, when it ends in one).
struct ScreenLine {
  const TextBuffer& text;
  TextLayout& layout;
  std::size_t index;
  std::size_t start;
  std::size_t end;
};

// What the editor wants painted on one screen line.
struct LinePaint {
  double left;       // where the line's x = 0 falls in the view
  double top;        // the line's top in the view
  double height;     // the line pitch
  double rightEdge;  // the view's width: nothing right of it needs drawing
  // The selected part, cut to the line; equal when none of it is selected.
  std::size_t selectionStart;
  std::size_t selectionEnd;
  bool breakSelected;  // the line's LF is selected: a space's width of highlight follows
  std::optional<std::size_t> caret;  // where the caret stands, when it is on this line
  std::u16string_view preedit;       // the input method's text, drawn at the caret
  std::size_t preeditCursor;         // the input method's cursor inside it
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// The scroll bars' state: lines for the vertical bar, pixels for the other.
struct ScrollBars {
  std::size_t top;
  std::size_t lines;
  std::size_t page;
  double x;
  double width;  // how far the widest line seen reaches, for the sideways bar
  double pageWidth;
};

enum class DropEffect { None, Copy, Move };

class EditorSurface {
 public:
  virtual ~EditorSurface() = default;

  // Draws one line: its text, the selection's highlight, the preedit. Where
  // each position stands is the layout's (TextLayout::xOf, positionAt),
  // which the drawing follows.
  virtual void paintLine(const ScreenLine& line, const LinePaint& paint) = 0;

  // Repaints: all of the view, or the rows [first, last] (view rows from 0).
  virtual void invalidate() = 0;
  virtual void invalidateRows(std::size_t first, std::size_t last) {
    (void)first;
    (void)last;
    invalidate();
  }
  // The caret's rectangle in the view (also where input methods place their
  // windows); `shown` is false when its line is scrolled away.
  virtual void placeCaret(const Rect& caret, bool shown) = 0;
  virtual void setScrollBars(const ScrollBars& bars) = 0;

  // Drags `text` out; returns once it was dropped (or not) and what the
  // target did with it. A surface that cannot drag returns None at once.
  virtual DropEffect dragText(std::u16string_view text) {
    (void)text;
    return DropEffect::None;
  }

  // Timers: idle layout slices while some of the text is not laid out; the
  // drag's scrolling while the pointer is above or below the view.
  virtual void setIdleLayout(bool running) = 0;
  virtual void setAutoScroll(bool running) = 0;

  virtual void beep() = 0;
};

// The system's clipboard as the editor uses it, and the desktop's selection
// where a system has one; each backend's is its own class beside its view.
class EditorClipboard {
 public:
  virtual ~EditorClipboard() = default;

  // The clipboard; nullopt when it holds no text.
  virtual std::optional<std::u16string> clipboardText() = 0;
  virtual bool clipboardHasText() = 0;
  virtual void setClipboardText(std::u16string_view text) = 0;
  // The desktop's selection (X11's PRIMARY), where a system has one: the
  // editor claims it while it has a selection, and a middle click pastes it.
  virtual void claimSelection() {}
  virtual std::optional<std::u16string> selectionText() { return std::nullopt; }
};

}  // namespace platform::text
