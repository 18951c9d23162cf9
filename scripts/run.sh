#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZURUVAR_TESTS=OFF -DZURUVAR_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target zuruvar
exec build/release/startup/zuruvar "$@"
