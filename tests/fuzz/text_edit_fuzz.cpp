// Editing commands chosen by the input, each followed by the layout's
// incremental update: after every command the screen lines must be the ones
// a fresh layout of the same text gives, the store must hold no CR, and the
// cursor must never stand inside a surrogate pair.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/text/advances.h"
#include "platform/text/text_editing.h"
#include "platform/text/text_layout.h"

namespace {

using platform::text::Advances;
using platform::text::TextBuffer;
using platform::text::TextEditing;
using platform::text::TextLayout;

// With two different widths, where a line wraps depends on which characters it holds and not just
// on how many.
double Width(std::u16string_view units) {
  return units.size() == 2 || units == u"W" ? 2.0 : 1.0;
}

std::vector<std::size_t> Starts(TextLayout& layout) {
  // Asks for the largest possible amount of layout before the lines are read, so calling this also
  // advances the layout passed in.
  layout.layOutSome(SIZE_MAX);
  std::vector<std::size_t> starts;
  for (std::size_t line = 0; line < layout.lineCount(); ++line)
    starts.push_back(layout.lineStart(line));
  return starts;
}

using fuzz_input::Check;
using fuzz_input::Reader;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Surrogate halves are drawn singly, so a text can hold lone ones as well as pairs formed by
  // chance. Three of the sixteen entries are 'q', which makes it three times as likely as any
  // other unit.
  static const char16_t kPool[] = {u'a', u'b',   u' ', u'\t',  u'\r', u'\n', 0xD83D, 0xDE00,
                                   u'W', 0x2028, 0,    0xDC00, u'q',  u'q',  u'q',   u'.'};
  Reader input{data, size};
  Advances advances(Width);
  TextEditing editing;
  TextLayout layout(editing.text(), advances);
  layout.setWidth(input.next() % 24);
  // Set before the first command, because this callback is how an edit reaches the layout; one
  // made without it would leave the lines out of step with the text.
  editing.onChange = [&](const platform::text::Change& change) {
    layout.update(change.position, change.removed.size(), change.inserted);
  };
  while (!input.done()) {
    const std::size_t length = editing.text().size();
    // Two of the ten values paste, and 9 falls to the default, which edits nothing and lays out
    // some more.
    switch (input.next() % 10) {
      case 0:
      case 1: {
        std::u16string piece(input.next() % 40, u' ');
        for (char16_t& unit : piece) unit = kPool[input.next() % std::size(kPool)];
        editing.paste(piece);
        break;
      }
      case 2:
        // The modulus is length + 1, so the end of the text can be chosen and an empty text does
        // not divide by zero.
        editing.setCursor((input.next() * 256u + input.next()) % (length + 1), input.next() & 1);
        break;
      case 3:
        editing.deleteBackward();
        break;
      case 4:
        editing.deleteForward();
        break;
      case 5:
        editing.deleteWordBackward();
        break;
      case 6:
        editing.undo();
        break;
      case 7:
        editing.redo();
        break;
      case 8:
        editing.type(std::u16string(1, kPool[input.next() % std::size(kPool)]));
        break;
      default:
        // An amount from 0 to 255 lets later edits meet a layout at different stages of progress.
        layout.layOutSome(input.next());
    }
    const TextBuffer& text = editing.text();
    // A search without a match gives size(), so equality means that no CR is stored.
    Check(text.find(u'\r', 0) == text.size());
    const std::size_t cursor = editing.cursor();
    // The two ends are ruled out first, since the surrogate test reads the units on both sides of
    // the cursor.
    Check(cursor == 0 || cursor == text.size() ||
          !(platform::text::IsLowSurrogate(text.at(cursor)) &&
            platform::text::IsHighSurrogate(text.at(cursor - 1))));
    TextBuffer copy;
    copy.assignNormalising(text.slice(0, text.size()));
    TextLayout fresh(copy, advances);
    // The fresh layout must have the same width, or its lines could differ for that reason alone.
    fresh.setWidth(layout.width());
    fresh.reset();
    // Compared in full only when the bytes read so far are a multiple of four. Starts() pushes the
    // live layout to completion, so skipping it lets unfinished layouts carry over into later
    // commands.
    if ((input.at & 3) == 0) Check(Starts(layout) == Starts(fresh));
    // This lookup is checked after each command, including those that skip the full comparison;
    // the end of the text is a valid probe.
    const std::size_t probe = input.next() % (text.size() + 1);
    Check(layout.lineOf(probe) == fresh.lineOf(probe));
  }
  // Compares unconditionally at the end, which covers a last command whose full check was skipped
  // and an input too short to run any.
  Check(Starts(layout) == [&] {
    TextBuffer copy;
    copy.assignNormalising(editing.text().slice(0, editing.text().size()));
    TextLayout fresh(copy, advances);
    fresh.setWidth(layout.width());
    fresh.reset();
    return Starts(fresh);
  }());
  return 0;
}
