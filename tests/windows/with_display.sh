#!/usr/bin/env bash
# Runs a command on an X server of its own, which ends with it:
#   tests/windows/with_display.sh wine program.exe arguments...
set -euo pipefail
source "$(dirname "$0")/display.sh"
trap stop_started EXIT
start_x_server
"$@"
