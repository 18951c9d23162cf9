// Same-named controls of one container, indexed from 0: lblCont(0) to
// lblCont(5). A window connects each element's events to one handler that
// takes the index.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/control.h"

namespace platform {

template <class C>
class ControlArray {
 public:
  ControlArray(Container& parent, int count) {
    items_.reserve(count);
    for (int i = 0; i < count; ++i) items_.push_back(std::make_unique<C>(parent));
  }

  C& operator()(int index) { return *items_.at(index); }
  const C& operator()(int index) const { return *items_.at(index); }
  C& operator[](int index) { return *items_.at(index); }
  const C& operator[](int index) const { return *items_.at(index); }
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<std::unique_ptr<C>> items_;
};

}  // namespace platform
