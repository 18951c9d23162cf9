#include "process_usage.h"

#include <time.h>

#include <fstream>
#include <string>

namespace xbench {

namespace {

double StatusMiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024.0;
  return 0;
}

double Seconds(clockid_t clock) {
  timespec time{};
  clock_gettime(clock, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

}  // namespace

bool ResetPeakResident() {
  std::ofstream refs("/proc/self/clear_refs");
  refs << "5";  // 5: reset the peak resident size to the current one
  refs.flush();
  return refs.good();
}

double PeakResidentMiB() {
  return StatusMiB("VmHWM:");
}

double ResidentMiB() {
  return StatusMiB("VmRSS:");
}

// The caller's clock is read first, so that the time spent between the two
// readings is not taken off the others'.
double CpuSecondsOfOtherThreads() {
  const double own = Seconds(CLOCK_THREAD_CPUTIME_ID);
  return Seconds(CLOCK_PROCESS_CPUTIME_ID) - own;
}

}  // namespace xbench
