// The editing core and its layout held against a plain model (editing_model.h,
// reference_wrap.h) under commands chosen by the input: after every step the
// text, its breaks, the cursor and anchor, what undo and redo hold, and the
// lines (every start, the line of every position and each cursor key's move
// when the step asks for a full look; one line and one position otherwise,
// so that lines stay pending between steps). The input also sets the width,
// how much an edit lays out at once (a few units, so that small texts reach
// the lazy and pending paths), the undo budget, and allocation failures, after
// which a refused edit must have changed nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "editing_model.h"
#include "failing_allocation.h"
#include "platform/text/advances.h"
#include "platform/text/cursor_moves.h"
#include "platform/text/grapheme_clusters.h"
#include "platform/text/text_editing.h"
#include "platform/text/text_layout.h"
#include "reference_wrap.h"

namespace {

// The allocation the next edit fails (driver::FailingAllocation); negative:
// none.
long gFailureForNextEdit = -1;

using platform::text::CursorKey;
using platform::text::EditOutcome;
using platform::text::TextEditing;
using platform::text::TextLayout;

double Width(std::u16string_view units) {
  return units.size() == 2 || units == u"W" ? 2.0 : 1.0;
}

void Check(bool holds) {
  if (!holds) std::abort();
}

// Reads the input a byte at a time, zero once it is used up.
struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  bool done() const { return at >= size; }
  std::uint8_t next() { return at < size ? data[at++] : 0; }
  std::size_t upTo(std::size_t most) { return (next() * 256u + next()) % (most + 1); }
};

constexpr char16_t kPool[] = {u'a', u'b',   u' ', u'\t',  u'\r', u'\n', 0xD83D, 0xDE00,
                              u'W', 0x2028, 0,    0xDC00, u'q',  u'q',  u'q',   u'.'};

std::u16string Piece(Reader& input, std::size_t length) {
  std::u16string piece(length, u' ');
  for (char16_t& unit : piece) unit = kPool[input.next() % std::size(kPool)];
  return piece;
}

// The core, its layout, and the model they are held against.
struct Subject {
  platform::text::Advances advances{Width};
  TextEditing editing;
  TextLayout layout{editing.text(), advances};
  model::Editing plain;

  explicit Subject(std::size_t undoBudget) : editing(undoBudget) {
    plain.budget = undoBudget;
    editing.onChange = [this](const platform::text::Change& change) {
      layout.update(change.position, change.removed.size(), change.inserted);
    };
  }
  std::u16string text() const { return editing.text().slice(0, editing.text().size()); }
};

// One command on both; the model follows only an edit the core made.
void Command(Subject& s, Reader& input) {
  TextEditing& core = s.editing;
  model::Editing& plain = s.plain;
  const std::size_t size = plain.text.size();
  auto both = [&](auto coreEdit, auto plainEdit) {
    EditOutcome outcome;
    {
      const driver::FailingAllocation failure(gFailureForNextEdit);
      gFailureForNextEdit = -1;
      outcome = coreEdit();
    }
    if (outcome == EditOutcome::Refused) return;
    Check((outcome == EditOutcome::Done) == plainEdit());
  };
  switch (input.next() % 16) {
    case 0:
    case 1: {
      const std::u16string piece = Piece(input, input.next() % 40);
      return both([&] { return core.paste(piece); }, [&] { return plain.paste(piece); });
    }
    case 2: {
      const std::u16string unit = Piece(input, 1);
      return both([&] { return core.type(unit); }, [&] { return plain.type(unit); });
    }
    case 3: {
      const std::size_t position = input.upTo(size);
      const bool extend = input.next() & 1;
      core.setCursor(position, extend);
      return plain.setCursor(position, extend);
    }
    case 4: {
      const std::size_t anchor = input.upTo(size);
      const std::size_t cursor = input.upTo(size);
      core.select(anchor, cursor);
      return plain.select(anchor, cursor);
    }
    case 5:
      return both([&] { return core.deleteBackward(); }, [&] { return plain.deleteBackward(); });
    case 6:
      return both([&] { return core.deleteForward(); }, [&] { return plain.deleteForward(); });
    case 7: {
      const std::size_t start = core.previousWordStart(core.cursor());
      return both([&] { return core.deleteWordBackward(); },
                  [&] { return plain.deleteWordTo(start); });
    }
    case 8: {
      const std::size_t start = core.nextWordStart(core.cursor());
      return both([&] { return core.deleteWordForward(); },
                  [&] { return plain.deleteWordTo(start); });
    }
    case 9:
      return both([&] { return core.undo(); }, [&] { return plain.undoStep(); });
    case 10:
      return both([&] { return core.redo(); }, [&] { return plain.redoStep(); });
    case 11: {
      const std::u16string piece = Piece(input, input.next() % 40);
      return both([&] { return core.setAll(piece); }, [&] { return (plain.setAll(piece), true); });
    }
    case 12:
      return both([&] { return core.removeSelection(); }, [&] { return plain.removeSelection(); });
    case 13:
      return s.layout.layOutSome(input.next() * 16u);
    case 14:
      // The next edit's allocation of this number fails.
      gFailureForNextEdit = input.next() % 64;
      return;
    default: {
      // Words of one letter and blanks, past what an edit lays out at once.
      std::u16string piece;
      const std::size_t words = 1 + input.next() % 200;
      for (std::size_t word = 0; word < words; ++word)
        piece += std::u16string(1 + input.next() % 12, u'q') + u' ';
      return both([&] { return core.paste(piece); }, [&] { return plain.paste(piece); });
    }
  }
}

std::size_t LineOf(const std::vector<std::size_t>& starts, std::size_t position) {
  return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), position) -
                                  starts.begin() - 1);
}

// The model's answers for the lines, from the reference wrap.
struct Lines {
  const std::u16string& text;
  std::vector<std::size_t> starts;

  std::size_t end(std::size_t line) const {
    return line + 1 < starts.size() ? starts[line + 1] : text.size();
  }
  std::size_t lastPosition(std::size_t line) const {
    const std::size_t start = starts[line];
    const std::size_t stop = end(line);
    if (stop == text.size() && (stop == start || text[stop - 1] != u'\n')) return stop;
    if (stop == start) return start;
    return std::max(start, platform::text::PreviousClusterBoundary(text, stop));
  }
  // The position of `line` nearest to `x`: before a cluster when x is left of its middle.
  std::size_t positionAt(std::size_t line, double x) const {
    const std::size_t last = lastPosition(line);
    for (std::size_t at = starts[line]; at < last;) {
      const std::size_t next = std::min(last, platform::text::NextClusterBoundary(text, at));
      const double pen = model::PenAt(text, starts[line], at);
      if (x < (pen + model::PenAt(text, starts[line], next)) / 2) return at;
      at = next;
    }
    return last;
  }
  std::size_t verticalMove(std::size_t cursor, std::ptrdiff_t by) const {
    const std::size_t line = LineOf(starts, cursor);
    const double x = model::PenAt(text, starts[line], cursor);
    const std::ptrdiff_t target = static_cast<std::ptrdiff_t>(line) + by;
    if (target < 0) return 0;
    if (static_cast<std::size_t>(target) >= starts.size()) return text.size();
    return positionAt(static_cast<std::size_t>(target), x);
  }
};

std::size_t CoreMove(Subject& s, CursorKey key) {
  const platform::text::CursorStep step =
      platform::text::StepFor(key, false, s.editing, s.layout, 1);
  if (!step.byLines) return step.position;
  return platform::text::MoveByLines(s.editing, s.layout, step.lines, -1).position;
}

void CheckCursorKeys(Subject& s, const Lines& lines) {
  const std::size_t cursor = s.plain.cursor;
  const std::size_t line = LineOf(lines.starts, cursor);
  Check(CoreMove(s, CursorKey::Left) == s.plain.previousItem(cursor));
  Check(CoreMove(s, CursorKey::Right) == s.plain.nextItem(cursor));
  Check(CoreMove(s, CursorKey::Home) == lines.starts[line]);
  Check(CoreMove(s, CursorKey::End) == lines.lastPosition(line));
  Check(CoreMove(s, CursorKey::Up) == lines.verticalMove(cursor, -1));
  Check(CoreMove(s, CursorKey::Down) == lines.verticalMove(cursor, 1));
}

void CheckState(Subject& s, Reader& input) {
  const model::Editing& plain = s.plain;
  const std::u16string text = s.text();
  Check(text == plain.text);
  Check(s.editing.text().breakCount() ==
        static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n')));
  Check(s.editing.cursor() == plain.cursor && s.editing.anchor() == plain.anchor);
  Check(s.editing.canUndo() == !plain.undo.empty() && s.editing.canRedo() == !plain.redo.empty());
  Check(s.editing.history().undoSteps() == plain.undo.size());
  Check(s.editing.history().unitsHeld() == plain.held());
  const Lines lines{plain.text, model::LineStarts(plain.text, s.layout.width())};
  if (input.next() % 4 != 0) {
    // A look at one line and one position, which lays out only up to them.
    const std::size_t position = input.upTo(text.size());
    Check(s.layout.lineOf(position) == LineOf(lines.starts, position));
    const std::size_t line = input.upTo(lines.starts.size());
    Check(s.layout.hasLine(line) == (line < lines.starts.size()));
    if (line < lines.starts.size()) Check(s.layout.lineStart(line) == lines.starts[line]);
    return;
  }
  for (std::size_t line = 0; line < lines.starts.size(); ++line)
    Check(s.layout.lineStart(line) == lines.starts[line]);
  Check(!s.layout.hasLine(lines.starts.size()));
  Check(s.layout.complete() && s.layout.lineCount() == lines.starts.size());
  for (std::size_t position = 0; position <= text.size(); ++position)
    Check(s.layout.lineOf(position) == LineOf(lines.starts, position));
  CheckCursorKeys(s, lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader input{data, size};
  const double width = input.next() % 24;
  const std::size_t editBudget = 1 + input.next() % 64;
  const std::size_t undoBudget = 64 + input.next() * 16u;
  Subject s(undoBudget);
  s.layout.setEditBudget(editBudget);
  s.layout.setWidth(width);
  while (!input.done()) {
    Command(s, input);
    CheckState(s, input);
  }
  return 0;
}
