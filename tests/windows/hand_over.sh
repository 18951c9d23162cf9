#!/usr/bin/env bash
# The splash's hand-over to the main window under Wine, from the screen: on
# the display and window manager it is run on (with_desktop, as CTest runs
# it), in a prefix of its own, it starts the program RUNS times (3 unless
# told) and watches a strip of the main window's client area, below the
# splash, from before the start until the main window has shown painted
# over all of the strip for half a second (first_frames, built for this
# machine). A window shows painted from its first frame: the test fails on
# any picture that holds black, the colour of a window on screen before it
# is painted, and when the strip never showed the root before the window,
# or the window painted.
#   with_desktop tests/windows/hand_over.sh path/to/Zuruvar.exe path/to/first_frames [RUNS]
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
read -r width height < <(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) .*/\1 \2/p')

failures=0
for run in $(seq "$runs"); do
  "$watcher" $((width / 2 - 400)) $((height / 2 + 188)) 800 30 500 >"$work/watch" &
  watching=$!
  wait_for "the watch to begin" grep -q watching "$work/watch"
  wine "$exe" >/dev/null 2>&1 &
  wait_for "the main window painted over the strip" grep -q pictures "$work/watch"
  watching=
  read -r _ pictures _ root _ black _ painted < <(grep pictures "$work/watch")
  echo "run $run: $pictures pictures, $root of the root alone, $black with black, $painted painted"
  [ "$root" -gt 0 ] || fail "run $run: the watch began after the window came"
  [ "$painted" -gt 0 ] || fail "run $run: the window never showed painted"
  [ "$black" -eq 0 ] || failures=$((failures + 1))
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
done
[ "$failures" -eq 0 ] || fail "black on screen at the hand-over in $failures of $runs runs"
