// Sentences of a text, as screen readers ask for them: a sentence ends after
// a run of . ! ? … or 。 that a blank, a break or the text's end follows, and
// holds the blanks after it; a line break ends one too, and belongs to it.
// No language's finer rules (abbreviations, numbers): those need a
// dictionary.
#pragma once

#include <cstddef>
#include <utility>

#include "platform/text/text_buffer.h"

namespace platform::text {

// The sentence around `position`, looking at most `limit` units either side.
std::pair<std::size_t, std::size_t> SentenceAround(const TextBuffer& text, std::size_t position,
                                                   std::size_t limit);

}  // namespace platform::text
