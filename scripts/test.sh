#!/usr/bin/env bash
# Builds the program twice, as released and with AddressSanitizer and
# UndefinedBehaviorSanitizer (with clang, which also builds the fuzz targets),
# and runs every test of both builds through CTest; then cross-builds the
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
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZURUVAR_TESTS=ON -DZURUVAR_BENCHMARKS=ON
cmake --build build/release
ctest --test-dir build/release --output-on-failure -j "$jobs"

stage "sanitizer build (clang, ASan + UBSan + libFuzzer)"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++-14 -DZURUVAR_SANITIZE=ON -DZURUVAR_FUZZ=ON -DZURUVAR_BENCHMARKS=OFF
cmake --build build/sanitize
ASAN_OPTIONS=detect_leaks=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

stage "Windows build (mingw-w64, tests under Wine)"
scripts/windows-build.sh
stage "every stage passed"
