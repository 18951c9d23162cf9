// Allocations made to fail on purpose, to show what code does when memory
// runs out. Its library (zuruvar_test_failing_allocation) replaces the
// program's global operator new and delete, so only the programs that fail
// allocations link it (tests/CMakeLists.txt names them); everything else in
// them allocates through it too, with nothing armed.
//
// Not here: nothrow new, which never fails on purpose.
#pragma once

namespace driver {

// Fails one allocation while it lives: the one `allocationsBefore` from now
// (0: the next) throws std::bad_alloc; a negative count fails none. Only one
// lives at a time.
class FailingAllocation {
 public:
  explicit FailingAllocation(long allocationsBefore);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;

  // Whether the allocation armed has failed by now.
  bool happened() const;
};

}  // namespace driver
