// The UTF-16 store of an editable text: a gap buffer, so edits near one
// another cost what they insert or remove, not the length of the text. Every
// line break is one LF here (line_breaks.h makes them so on the way in); the
// store counts them, so the length with CR LF breaks is known without a pass.
//
// It knows nothing of cursors, undo or screen lines; positions are code units
// of the stored text (a break is one).
//
// Only a growth allocates: reserve() makes the room an insertion needs, so
// that a caller who must not fail halfway can allocate first and then edit
// with nothing left to throw. A growth that cannot be had (std::bad_alloc, or
// std::length_error for a size past any memory) leaves the text as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform::text {

class TextBuffer {
 public:
  std::size_t size() const { return capacity_ - (gapEnd_ - gapStart_); }
  std::size_t breakCount() const { return breaks_; }
  char16_t at(std::size_t position) const {
    return data_[position < gapStart_ ? position : position + (gapEnd_ - gapStart_)];
  }

  // Room to insert `count` more units with no allocation.
  void reserve(std::size_t count) { reserveGap(count); }
  // Inserts text that holds its breaks as single LFs.
  void insert(std::size_t position, std::u16string_view text);
  // Inserts any text, each of its breaks made one LF; returns the units stored.
  std::size_t insertNormalising(std::size_t position, std::u16string_view text);
  void erase(std::size_t position, std::size_t count);
  // Replaces the whole text, its breaks made single LFs.
  void assignNormalising(std::u16string_view text);

  // The text before and after the gap, which together are all of it.
  std::u16string_view firstPart() const { return {data_.get(), gapStart_}; }
  std::u16string_view secondPart() const { return {data_.get() + gapEnd_, capacity_ - gapEnd_}; }
  // Copies units [position, position + count) to `out`.
  void copy(std::size_t position, std::size_t count, char16_t* out) const;
  std::u16string slice(std::size_t position, std::size_t count) const;
  // The position of the first `unit` in [from, to), or min(to, size()) when
  // there is none: a bounded search costs what it looks at, not the rest.
  std::size_t find(char16_t unit, std::size_t from, std::size_t to = SIZE_MAX) const;

 private:
  void moveGapTo(std::size_t position);
  void reserveGap(std::size_t count);
  std::size_t countBreaks(std::size_t position, std::size_t count) const;

  std::unique_ptr<char16_t[]> data_;
  std::size_t capacity_ = 0;
  std::size_t gapStart_ = 0;
  std::size_t gapEnd_ = 0;
  std::size_t breaks_ = 0;
};

}  // namespace platform::text
