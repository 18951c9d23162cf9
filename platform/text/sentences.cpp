/*
 * Finds a sentence by stepping back to the paragraph's start, or to the limit, and then walking
 * forward one sentence at a time until one passes the position. Going forward from there avoids
 * having to recognise a sentence's start backwards.
 */
#include "platform/text/sentences.h"

#include <algorithm>

#include "platform/text/line_breaks.h"

namespace platform::text {

namespace {

bool Terminal(char16_t unit) {
  return unit == u'.' || unit == u'!' || unit == u'?' || unit == u'\u2026' || unit == u'\u3002';
}

bool Blank(char16_t unit) {
  return unit == u' ' || unit == u'\t' || unit == u'\u00A0';
}

// Where the sentence that starts at `start` ends, at most at `last`.
std::size_t SentenceEnd(const TextBuffer& text, std::size_t start, std::size_t last) {
  std::size_t at = start;
  while (at < last) {
    const char16_t unit = text.at(at);
    if (unit == kBreak) return at + 1;
    if (!Terminal(unit)) {
      ++at;
      continue;
    }
    while (at < last && Terminal(text.at(at))) ++at;
    // A terminal run followed by anything else does not end the sentence: in "3.14 m" the scan
    // goes on after the dot.
    if (at == last || Blank(text.at(at)) || text.at(at) == kBreak) {
      while (at < last && Blank(text.at(at))) ++at;
      return at;
    }
  }
  return last;
}

}  // namespace

std::pair<std::size_t, std::size_t> SentenceAround(const TextBuffer& text, std::size_t position,
                                                   std::size_t limit) {
  position = std::min(position, text.size());
  const std::size_t first = position > limit ? position - limit : 0;
  const std::size_t last = std::min(text.size(), position + limit);
  // From the paragraph's start, sentence by sentence, to the one that holds it.
  std::size_t start = position;
  while (start > first && text.at(start - 1) != kBreak) --start;
  while (true) {
    const std::size_t end = SentenceEnd(text, start, last);
    // The second test ends the loop when the position is the text's end, which no sentence can
    // pass. Before `last`, SentenceEnd moves on by at least one unit, so the loop always finishes.
    if (end > position || end >= last) return {start, end};
    start = end;
  }
}

}  // namespace platform::text
