#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace platform::text {

// A shaper's generation: a few screens of lines.
inline constexpr std::size_t kShapedGeneration = 256;

// Values kept by their text in two generations, so that the cache holds about
// what is on screen: a value used since the older generation began stays, one
// not used for a whole generation goes. The shapers keep their laid-out lines
// in one.
template <typename Value>
class TwoGenerationCache {
 public:
  explicit TwoGenerationCache(std::size_t generation) : generation_(generation) {}

  // The value kept for `key`; when there is none, the one `make` gives (a
  // std::unique_ptr<Value>), kept unless it is null.
  template <typename Make>
  Value* find(const std::u16string& key, Make&& make) {
    if (const auto found = current_.find(key); found != current_.end()) return found->second.get();
    if (current_.size() >= generation_) {
      older_ = std::move(current_);
      current_.clear();
    }
    std::unique_ptr<Value> value;
    if (auto found = older_.find(key); found != older_.end()) {
      value = std::move(found->second);
      older_.erase(found);
    } else {
      value = std::forward<Make>(make)();
    }
    if (!value) return nullptr;
    Value* kept = value.get();
    current_.emplace(key, std::move(value));
    return kept;
  }

 private:
  using Generation = std::unordered_map<std::u16string, std::unique_ptr<Value>>;
  std::size_t generation_;
  Generation current_;
  Generation older_;
};

}  // namespace platform::text
