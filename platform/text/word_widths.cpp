/*
 * Finds a word's width by linear probing: a slot holds the hash, the width and where the word's
 * units lie in units_. find and add walk from the same first slot until they meet the word or an
 * empty slot, and add grows the table early enough that an empty one is always left. Words are
 * dropped only all together, so no gap ever cuts a walk short.
 */
#include "platform/text/word_widths.h"

#include <algorithm>
#include <cstring>

namespace platform::text {

namespace {

constexpr std::size_t kFirstSlots = 1024;

// The shift brings high bits of the product down, because the slot index is taken from the low
// bits.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t bits) {
  hash = (hash ^ bits) * 0x9FB21C651E98DF25ull;
  return hash ^ (hash >> 29);
}

}  // namespace

std::uint64_t WordWidths::HashOf(std::u16string_view word) {
  // Four units at a time: most words are read in one or two steps.
  std::uint64_t hash = Mix(0x243F6A8885A308D3ull, word.size());
  const char16_t* units = word.data();
  std::size_t left = word.size();
  for (; left >= 4; left -= 4, units += 4) {
    std::uint64_t bits;
    std::memcpy(&bits, units, sizeof bits);
    hash = Mix(hash, bits);
  }
  if (left > 0) {
    // Put together in registers: a short copy to memory and a wide read of
    // it back would stall.
    std::uint64_t bits = 0;
    // At most three units are left, so the shifts are 0, 16 and 32; the length in the seed tells a
    // missing unit from a zero one.
    for (std::size_t at = 0; at < left; ++at) bits |= std::uint64_t{units[at]} << (16 * at);
    hash = Mix(hash, bits);
  }
  return hash;
}

bool WordWidths::holds(const Slot& slot, std::uint64_t hash, std::u16string_view word) const {
  return slot.hash == hash && slot.length == word.size() &&
         std::memcmp(units_.data() + slot.offset, word.data(), word.size() * sizeof(char16_t)) == 0;
}

double WordWidths::find(std::u16string_view word) const {
  // Without slots the mask below would wrap round, and an empty word would look like an empty
  // slot.
  if (slots_.empty() || word.empty() || word.size() > kLongestWord) return -1;
  const std::uint64_t hash = HashOf(word);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
    const Slot& slot = slots_[index];
    if (slot.length == 0) return -1;
    if (holds(slot, hash, word)) return slot.width;
  }
}

void WordWidths::add(std::u16string_view word, double width) {
  if (word.empty() || word.size() > kLongestWord) return;
  if (count_ >= kMostWords) {
    slots_.clear();
    units_.clear();
    count_ = 0;
  }
  // With 1024 slots the 512th word still fits (2 * 512), and the 513th doubles the table. The mask
  // must be taken after this.
  if (2 * (count_ + 1) > slots_.size()) grow();
  const std::uint64_t hash = HashOf(word);
  const std::size_t mask = slots_.size() - 1;
  std::size_t index = hash & mask;
  // A word already held keeps its first width.
  for (; slots_[index].length != 0; index = (index + 1) & mask)
    if (holds(slots_[index], hash, word)) return;
  const auto offset = static_cast<std::uint32_t>(units_.size());
  units_.append(word);
  slots_[index] = {hash, offset, static_cast<std::uint16_t>(word.size()), width};
  ++count_;
}

void WordWidths::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(std::max(kFirstSlots, 2 * old.size()), Slot{});
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.length == 0) continue;
    std::size_t index = slot.hash & mask;
    while (slots_[index].length != 0) index = (index + 1) & mask;
    // Stored hashes place the slots again without reading the words, and offsets stay right
    // because units_ is untouched.
    slots_[index] = slot;
  }
}

}  // namespace platform::text
