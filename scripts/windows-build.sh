#!/usr/bin/env bash
# Builds the Windows program, Zuruvar.exe, with Debian's mingw-w64 into
# build/windows (the preset windows of CMakePresets.json), with its release
# (the executable alone in a zip, and an installer) in build/windows/release, then runs its tests under Wine, the
# end-to-end one included (tests/windows/smoke.sh, which writes its
# screenshots into build/windows/screenshots). Installs what it needs from
# Debian's packages first (with sudo when not run as root).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --windows

cmake --preset windows
cmake --build --preset windows -j 4
# The tests drive one display and one prefix each: one at a time.
ctest --preset windows
echo "Built: build/windows/release/ (Zuruvar.exe, its zip and its installer)"
