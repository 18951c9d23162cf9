#!/usr/bin/env bash
# A window that grows under Wine shows painted where it grows: on the
# display and window manager it is run on (with_desktop, as CTest runs it),
# in a prefix of its own, it starts the program, then grows its main window
# RUNS times (3 unless told) through the window manager (xdotool), each time
# 200 px wider and 100 px taller than it opened, and back. A strip in what
# the window grows into is watched (first_frames, built for this machine)
# from before the growth until the window has shown painted over all of it
# for half a second: the test fails on any picture that holds black, the
# colour of the new part of a window on screen before it is painted, and
# when the strip never showed the root before the growth, or the window
# painted.
#   with_desktop tests/windows/window_grows.sh path/to/Zuruvar.exe path/to/first_frames [RUNS]
set -euo pipefail

source "$(dirname "$0")/waiting.sh"
exe=$(realpath "$1")
watcher=$(realpath "$2")
runs=${3:-3}

work=$(mktemp -d)
cleanup() {
  [ -n "${watching:-}" ] && kill "$watching" 2>/dev/null || true
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export WINEPREFIX=$work/prefix WINEDEBUG=-all
"$(dirname "$0")/../../scripts/wine-prefix.sh" "$WINEPREFIX"
wine "$exe" >/dev/null 2>&1 &
main() { window=$(xdotool search --onlyvisible --name '^ZURUVAR \| Nuevo$' 2>/dev/null | head -1) && [ -n "$window" ]; }
wait_for "the main window" main
main
eval "$(xdotool getwindowgeometry --shell "$window")"  # X Y WIDTH HEIGHT of its client area
left=$X top=$Y width=$WIDTH height=$HEIGHT
# Right of the window and its frame, at mid height: the root until it grows.
strip_x=$((left + width + 40)) strip_y=$((top + height / 2))
at_opening_size() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" -eq "$width" ] && [ "$HEIGHT" -eq "$height" ]
}

failures=0
for run in $(seq "$runs"); do
  "$watcher" "$strip_x" "$strip_y" 100 20 500 >"$work/watch" &
  watching=$!
  wait_for "the watch to begin" grep -q watching "$work/watch"
  sleep 0.2  # the root on the strip for a while
  xdotool windowsize "$window" $((width + 200)) $((height + 100))
  wait_for "the window painted where it grew" grep -q pictures "$work/watch"
  watching=
  read -r _ pictures _ root _ black _ painted < <(grep pictures "$work/watch")
  echo "run $run: $pictures pictures, $root of the root alone, $black with black, $painted painted"
  [ "$root" -gt 0 ] || fail "run $run: the watch began after the window grew"
  [ "$painted" -gt 0 ] || fail "run $run: the window never showed painted there"
  [ "$black" -eq 0 ] || failures=$((failures + 1))
  xdotool windowsize "$window" "$width" "$height"
  wait_for "the window back at its opening size" at_opening_size
  sleep 0.3
done
[ "$failures" -eq 0 ] || fail "black on screen where the window grew in $failures of $runs runs"
