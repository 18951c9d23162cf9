/*
 * Builds the table of counting passes once, on the first call, and hands the same vector to each
 * caller; the rows after the first exist only in x86-64 builds.
 */
#include "passes.h"

namespace stats {
namespace {

bool Always() {
  return true;
}

}  // namespace

const std::vector<Pass>& Passes() {
  static const std::vector<Pass> passes = {
    {"Table", TallyTable, 1, kTableBlockUnits, Always},
#if defined(__x86_64__)
    {"Sse2", TallySse2, kSse2StepUnits, kVectorBlockSteps * kSse2StepUnits, Always},
    {"Avx2", TallyAvx2, kAvx2StepUnits, kVectorBlockSteps * kAvx2StepUnits, CpuHasAvx2},
    {"Avx512", TallyAvx512, kAvx512StepUnits, kAvx512BlockSteps * kAvx512StepUnits, CpuHasAvx512},
#endif
  };
  return passes;
}

void PrintTo(const Pass& pass, std::ostream* out) {
  *out << pass.name;
}

}  // namespace stats
