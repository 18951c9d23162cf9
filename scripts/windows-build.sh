#!/usr/bin/env bash
# Builds the Windows program, Zuruvar.exe, with Debian's mingw-w64 into
# build/windows, with its release (the executable alone in a zip, and an
# installer) in build/windows/release, then runs its tests under Wine, the
# end-to-end one included (tests/windows/smoke.sh, which writes its
# screenshots into build/windows/screenshots). Installs what it needs from
# Debian's packages first (with sudo when not run as root).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --windows

cmake -S . -B build/windows -G Ninja --toolchain cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZURUVAR_TESTS=ON -DZURUVAR_BENCHMARKS=ON
cmake --build build/windows -j 4
# The tests drive one display and one prefix each: one at a time.
ctest --test-dir build/windows --output-on-failure
echo "Built: build/windows/release/ (Zuruvar.exe, its zip and its installer)"
