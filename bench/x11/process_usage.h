// What this process uses, from /proc and the CPU clocks: resident memory and
// its peak (which can be reset), and the CPU time of every thread but the
// caller's.
#pragma once

namespace xbench {

// Starts a new peak from the memory resident now; false if the kernel does
// not let this process reset it.
bool ResetPeakResident();
double PeakResidentMiB();  // VmHWM
double ResidentMiB();      // VmRSS

// CPU seconds spent so far by the process, less those of the calling thread.
double CpuSecondsOfOtherThreads();

}  // namespace xbench
