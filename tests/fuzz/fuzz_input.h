// What the fuzz targets share: the input read a byte at a time, and the
// check that ends the run on a fault (libFuzzer keeps the input that did).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz_input {

// Reads the input a byte at a time, zero once it is used up.
struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  bool done() const { return at >= size; }
  std::uint8_t next() { return at < size ? data[at++] : 0; }
  // A number from 0 to `most`, of two bytes.
  std::size_t upTo(std::size_t most) { return (next() * 256u + next()) % (most + 1); }
};

inline void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace fuzz_input
