// An icon as a set of PNG images of several sizes, as the platform hands it to
// windows and to the About box.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace platform {

class IconSet {
 public:
  IconSet() = default;
  // Each span is one PNG file's bytes; the data must outlive the program
  // (compiled-in resources do).
  explicit IconSet(std::vector<std::span<const std::uint8_t>> pngImages)
      : images_(std::move(pngImages)) {}

  const std::vector<std::span<const std::uint8_t>>& images() const { return images_; }
  bool empty() const { return images_.empty(); }

 private:
  std::vector<std::span<const std::uint8_t>> images_;
};

}  // namespace platform
