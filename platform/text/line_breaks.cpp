/*
 * Converts line breaks in both directions, reading left to right in one pass: incoming forms
 * shrink to one unit, so the result never outgrows its input, and stored LFs grow to two units on
 * the way out.
 */
#include "platform/text/line_breaks.h"

#include "platform/text/text_buffer.h"

namespace platform::text {

std::size_t WriteWithSingleBreaks(std::u16string_view text, char16_t* out) {
  std::size_t written = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u'\r') {
      // Skips the LF of a pair, so "a\r\nb" yields three units with one break; a CR at the very
      // end counts alone.
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out[written++] = kBreak;
    } else if (unit == u'\u2028' || unit == u'\u2029') {
      out[written++] = kBreak;
    } else {
      out[written++] = unit;
    }
  }
  return written;
}

std::u16string WithSingleBreaks(std::u16string_view text) {
  std::u16string out(text.size(), u'\0');
  out.resize(WriteWithSingleBreaks(text, out.data()));
  return out;
}

void AppendWithCrLf(std::u16string_view text, std::u16string& out) {
  std::size_t from = 0;
  for (std::size_t at = text.find(kBreak); at != std::u16string_view::npos;
       at = text.find(kBreak, from)) {
    out.append(text.substr(from, at - from));
    out.append(u"\r\n");
    from = at + 1;
  }
  out.append(text.substr(from));
}

std::u16string TextWithCrLf(const TextBuffer& store) {
  std::u16string text;
  // Each LF gains exactly one unit, hence the break count.
  text.reserve(store.size() + store.breakCount());
  AppendWithCrLf(store.firstPart(), text);
  AppendWithCrLf(store.secondPart(), text);
  return text;
}

}  // namespace platform::text
