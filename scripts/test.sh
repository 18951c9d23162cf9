#!/usr/bin/env bash
# Builds the program twice, as released and with AddressSanitizer and
# UndefinedBehaviorSanitizer (with clang, which also builds the fuzz targets),
# and runs every test of both builds through CTest (the presets release and
# sanitize of CMakePresets.json); then cross-builds the
# Windows program and runs its tests under Wine (scripts/windows-build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --windows

jobs=$(nproc)

# Each stage's heading gives the seconds the one before it took.
stage_start=$SECONDS
stage() {
  if [[ -n ${stage_name:-} ]]; then echo "== $stage_name: $((SECONDS - stage_start)) s =="; fi
  stage_name=$1
  stage_start=$SECONDS
  echo "== $stage_name =="
}

stage "release build (g++)"
cmake --preset release
cmake --build --preset release
ctest --preset release -j "$jobs"

stage "sanitizer build (clang, ASan + UBSan + libFuzzer)"
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize -j "$jobs"

stage "Windows build (mingw-w64, tests under Wine)"
scripts/windows-build.sh
stage "every stage passed"
