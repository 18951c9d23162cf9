// The widths of words measured whole, by their text: what wrapping asks for
// every word of a text, so a lookup must cost little more than reading the
// word once. An open-addressed table of hashes and widths over one store of
// the words' units; it never copies a word to look it up. It holds at most
// kMostWords words, and starts again empty past that, so a text of endless
// different words costs a bounded memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

class WordWidths {
 public:
  static constexpr std::size_t kMostWords = std::size_t{1} << 16;
  // Words longer than this are not kept (so the store stays within 2^32
  // units).
  static constexpr std::size_t kLongestWord = 256;

  // The width kept for `word`, or a negative number.
  double find(std::u16string_view word) const;
  void add(std::u16string_view word, double width);
  std::size_t size() const { return count_; }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t offset = 0;
    std::uint16_t length = 0;  // 0: empty
    double width = 0;
  };
  static std::uint64_t HashOf(std::u16string_view word);
  bool holds(const Slot& slot, std::uint64_t hash, std::u16string_view word) const;
  void grow();

  std::vector<Slot> slots_;  // a power of two, at most half full
  std::u16string units_;     // every kept word, one after the other
  std::size_t count_ = 0;
};

}  // namespace platform::text
