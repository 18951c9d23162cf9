#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The release build of the test command (CMakePresets.json), the program
# alone built.
cmake --preset release >/dev/null
cmake --build --preset release --target zuruvar
exec build/release/startup/zuruvar "$@"
