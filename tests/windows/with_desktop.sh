#!/usr/bin/env bash
# Runs a command on an X server of its own with a window manager, which end
# with it:
#   tests/windows/with_desktop.sh wine program.exe arguments...
# Wine waits up to 2 s for a window manager to withdraw each window it
# hides; with one running, a hidden window costs nothing.
set -euo pipefail
source "$(dirname "$0")/display.sh"
trap stop_started EXIT
start_x_server
start_window_manager
"$@"
