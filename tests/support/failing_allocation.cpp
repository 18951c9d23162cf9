// The replaced global operator new and delete of failing_allocation.h: malloc
// and free, with one allocation made to throw when armed.
#include "failing_allocation.h"

#include <cstdlib>
#include <new>

namespace {

// The allocation to fail, counted from when it was armed; negative: none.
long gAllocationsBeforeFailure = -1;
bool gFailed = false;  // since it was armed

void* Allocate(std::size_t size) {
  if (gAllocationsBeforeFailure >= 0 && gAllocationsBeforeFailure-- == 0) {
    gFailed = true;
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size > 0 ? size : 1)) return memory;
  throw std::bad_alloc();
}

}  // namespace

namespace driver {

FailingAllocation::FailingAllocation(long allocationsBefore) {
  gAllocationsBeforeFailure = allocationsBefore;
  gFailed = false;
}

FailingAllocation::~FailingAllocation() {
  gAllocationsBeforeFailure = -1;
}

bool FailingAllocation::happened() const {
  return gFailed;
}

}  // namespace driver

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size > 0 ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size > 0 ? size : 1);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
