#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/app -G Ninja -DCMAKE_BUILD_TYPE=Release -DZURUVAR_TESTS=OFF -DZURUVAR_BENCHMARKS=OFF >/dev/null
cmake --build build/app --target zuruvar
exec build/app/startup/zuruvar "$@"
