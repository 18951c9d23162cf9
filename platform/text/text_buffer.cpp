/*
 * Keeps the text in one block with a movable gap of free units: [0, gapStart_) holds the first
 * part, and [gapEnd_, capacity_) the second. Callers' positions ignore the gap, so code that
 * reaches past gapStart_ adds the gap's length. An edit brings the gap to its position and then
 * only shifts one of its edges, which makes successive edits in one place cheap. The count of
 * breaks is kept in step with each edit.
 */
#include "platform/text/text_buffer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/text/line_breaks.h"

namespace platform::text {

namespace {
// Room left after a growth, so that typing does not move the text each key.
constexpr std::size_t kMinimumSpare = 4096;
// The most units a store holds: positions stay signed (line starts are kept
// as differences) and a capacity with its spare never wraps around.
constexpr std::size_t kMaximumUnits = PTRDIFF_MAX / sizeof(char16_t) / 2;
}  // namespace

void TextBuffer::moveGapTo(std::size_t position) {
  const std::size_t gap = gapEnd_ - gapStart_;
  char16_t* data = data_.get();
  if (position < gapStart_) {
    // The units between the two positions cross to the gap's other side; source and destination
    // can overlap, hence memmove.
    std::memmove(data + position + gap, data + position, (gapStart_ - position) * sizeof(char16_t));
  } else if (position > gapStart_) {
    std::memmove(data + gapStart_, data + gapEnd_, (position - gapStart_) * sizeof(char16_t));
  }
  gapStart_ = position;
  gapEnd_ = position + gap;
}

void TextBuffer::reserveGap(std::size_t count) {
  if (gapEnd_ - gapStart_ >= count) return;
  const std::size_t length = size();
  // Compared by subtraction, because length + count could wrap around for a huge `count`.
  if (count > kMaximumUnits - length) throw std::length_error("text longer than a store holds");
  // The spare grows with the text: 80,000 units in all get 10,000 more, while a short text gets
  // the minimum.
  const std::size_t capacity = length + count + std::max(kMinimumSpare, (length + count) / 8);
  auto data = std::make_unique_for_overwrite<char16_t[]>(capacity);
  const std::size_t after = capacity_ - gapEnd_;
  std::copy_n(data_.get(), gapStart_, data.get());
  // The second part goes to the far end of the new block, so all new room joins the gap and
  // gapStart_ stays valid.
  std::copy_n(data_.get() + gapEnd_, after, data.get() + capacity - after);
  data_ = std::move(data);
  gapEnd_ = capacity - after;
  capacity_ = capacity;
}

void TextBuffer::insert(std::size_t position, std::u16string_view text) {
  reserveGap(text.size());
  moveGapTo(position);
  std::copy(text.begin(), text.end(), data_.get() + gapStart_);
  gapStart_ += text.size();
  breaks_ += static_cast<std::size_t>(std::count(text.begin(), text.end(), kBreak));
}

std::size_t TextBuffer::insertNormalising(std::size_t position, std::u16string_view text) {
  reserveGap(text.size());
  moveGapTo(position);
  // Writes straight into the gap. Reserving text.size() is enough, as normalising never lengthens;
  // a CR LF reserves two units, stores one, and the other stays free.
  const std::size_t stored = WriteWithSingleBreaks(text, data_.get() + gapStart_);
  breaks_ += static_cast<std::size_t>(
      std::count(data_.get() + gapStart_, data_.get() + gapStart_ + stored, kBreak));
  gapStart_ += stored;
  return stored;
}

void TextBuffer::erase(std::size_t position, std::size_t count) {
  // Must be counted before the gap swallows the units, as afterwards they are no longer part of
  // the text.
  breaks_ -= countBreaks(position, count);
  moveGapTo(position);
  // Nothing is copied: the erased units now follow the gap directly and simply join it. The range
  // has to lie within the text.
  gapEnd_ += count;
}

void TextBuffer::assignNormalising(std::u16string_view text) {
  // A fresh store: the old one's memory goes back before the new text grows.
  data_.reset();
  // reserveGap reads these fields to decide what to carry over, so they must describe an empty
  // store once the memory is gone.
  capacity_ = gapStart_ = gapEnd_ = breaks_ = 0;
  insertNormalising(0, text);
}

void TextBuffer::copy(std::size_t position, std::size_t count, char16_t* out) const {
  const char16_t* data = data_.get();
  const std::size_t end = position + count;
  if (position < gapStart_) {
    const std::size_t first = std::min(end, gapStart_) - position;
    std::copy_n(data + position, first, out);
    out += first;
    position += first;
  }
  if (position < end) std::copy_n(data + position + (gapEnd_ - gapStart_), end - position, out);
}

std::u16string TextBuffer::slice(std::size_t position, std::size_t count) const {
  std::u16string out(count, u'\0');
  copy(position, count, out.data());
  return out;
}

std::size_t TextBuffer::find(char16_t unit, std::size_t from, std::size_t to) const {
  to = std::min(to, size());
  // "Not found" is reported as the clamped `to`, also for an empty or reversed range.
  if (from >= to) return to;
  const char16_t* data = data_.get();
  if (from < gapStart_) {
    const char16_t* firstEnd = data + std::min(to, gapStart_);
    const char16_t* found = std::find(data + from, firstEnd, unit);
    if (found != firstEnd) return static_cast<std::size_t>(found - data);
    // Goes on at the gap, or at `to` if that comes first; the search below is then empty and
    // yields `to`.
    from = static_cast<std::size_t>(firstEnd - data);
  }
  const std::size_t gap = gapEnd_ - gapStart_;
  const char16_t* found = std::find(data + from + gap, data + to + gap, unit);
  return static_cast<std::size_t>(found - data) - gap;
}

std::size_t TextBuffer::countBreaks(std::size_t position, std::size_t count) const {
  const std::u16string_view first = firstPart();
  const std::u16string_view second = secondPart();
  const std::size_t end = position + count;
  std::size_t breaks = 0;
  if (position < first.size()) {
    const auto from = first.begin() + static_cast<std::ptrdiff_t>(position);
    breaks += static_cast<std::size_t>(std::count(
        from, first.begin() + static_cast<std::ptrdiff_t>(std::min(end, first.size())), kBreak));
  }
  if (end > first.size()) {
    // Turns text positions into indexes of the second part: with 5 units before the gap, the range
    // [3, 7) counts [3, 5) in the first part and [0, 2) in the second.
    const std::size_t from = std::max(position, first.size()) - first.size();
    breaks += static_cast<std::size_t>(
        std::count(second.begin() + static_cast<std::ptrdiff_t>(from),
                   second.begin() + static_cast<std::ptrdiff_t>(end - first.size()), kBreak));
  }
  return breaks;
}

}  // namespace platform::text
