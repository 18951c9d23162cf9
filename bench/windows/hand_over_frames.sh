#!/usr/bin/env bash
# The splash's hand-over under Wine, watched from the screen: on the display
# and window manager it is run on, in a prefix of its own, it starts the
# program RUNS times and counts the pictures of a strip of the main window's
# client area (below the splash) that show pure black, the main window on
# screen before it is painted (tests/windows/first_frames.c, built here; the
# test windows_hand_over fails on any):
#   build/windows/tests/support/with_desktop \
#     bench/windows/hand_over_frames.sh build/windows/startup/Zuruvar.exe [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/windows/waiting.sh"
exe=$(realpath "$1")
runs=${2:-3}

work=$(mktemp -d)
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cc -std=c11 -D_POSIX_C_SOURCE=200809L -O2 -o "$work/first_frames" "$here/../../tests/windows/first_frames.c" -lX11
export WINEPREFIX=$work/prefix WINEDEBUG=-all
"$here/../../scripts/wine-prefix.sh" "$WINEPREFIX"
read -r width height < <(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) .*/\1 \2/p')
main() { xdotool search --onlyvisible --name '^ZURUVAR \| Nuevo$' 2>/dev/null | head -1 | grep -q .; }
for run in $(seq "$runs"); do
  "$work/first_frames" $((width / 2 - 400)) $((height / 2 + 188)) 800 30 >"$work/out" &
  watcher=$!
  wine "$exe" >/dev/null 2>&1 &
  wait_for "the main window" main
  sleep 1  # well past its first paint
  kill "$watcher"
  wait "$watcher" || true
  echo "run $run: $(grep pictures "$work/out")"
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
done
