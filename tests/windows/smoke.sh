#!/usr/bin/env bash
# The Windows program end to end under Wine, in a new Wine prefix, on the
# display and window manager it is run on (with_desktop, as CTest runs it):
#   with_desktop tests/windows/smoke.sh path/to/Zuruvar.exe path/to/smoke_tool.exe [screenshot-folder]
# The splash shows (borderless, off the taskbar), the main window "ZURUVAR |
# Nuevo" follows once the splash's timeline has run, typing through
# SendInput retitles it and counts (the count bar read as a screen reader
# reads it), another process finds the text box's UI Automation element,
# "Acerca" opens the shell's About box in Spanish, a double click
# on "+" one more window (twice), "Limpiar" empties the first, and closing
# them all ends the process.
# smoke_tool.exe (tests/windows/smoke_tool.cpp) types and reads for it.
# With a folder, it writes windows-splash.png and windows-main-window.png
# there.
set -euo pipefail

source "$(dirname "$0")/waiting.sh"
exe=$(realpath "$1")
tool=$(realpath "$2")
shots=${3:-}

work=$(mktemp -d)
cleanup() {
  [ -s "$work/names" ] && sed 's/^/names read last: /' "$work/names" >&2
  [ -s "$work/program.log" ] && sed 's/^/program: /' "$work/program.log" >&2
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

started=$SECONDS
export WINEPREFIX=$work/prefix WINEDEBUG=-all
"$(dirname "$0")/../../scripts/wine-prefix.sh" "$WINEPREFIX"
echo "smoke: a new prefix in $((SECONDS - started)) s"

milliseconds() { echo $(($(date +%s%N) / 1000000)); }
launched=$(milliseconds)
wine "$exe" >"$work/program.log" 2>&1 &
program=$!

# find_window WHAT SEARCH...: waits for a visible window that xdotool finds
# with SEARCH and sets $found to its id. (A window manager may unmap a window
# for a moment while it frames it: the id is taken when it is there.)
find_window() {
  local what=$1
  shift
  local deadline=$((SECONDS + limit))
  until found=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -1) && [ -n "$found" ]; do
    [ $SECONDS -lt $deadline ] || fail "gave up waiting for $what"
    sleep 0.1
  done
}
named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 | grep -q .; }
windows_named() { [ "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l)" -eq "$2" ]; }
# has_colours PNG COLOUR...: the image holds every colour (#RRGGBB).
has_colours() {
  local histogram
  histogram=$(convert "$1" -format %c histogram:info:- 2>/dev/null) || return 1
  shift
  for colour in "$@"; do grep -qi "$colour" <<<"$histogram" || return 1; done
}
# The first frame is painted once both bars show: grey (128, 128, 128) and
# blue (0, 107, 215).
splash_shot() { import -window "$1" "$2" && has_colours "$2" '#808080' '#006BD7'; }

find_window "the splash" --class 'zuruvar.exe'
splash=$found
splash_seen=$(milliseconds)
xprop -id "$splash" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the splash has a taskbar entry"
[ -n "$shots" ] && wait_for "the splash's first frame" splash_shot "$splash" "$shots/windows-splash.png"

title='ZURUVAR | Nuevo'
find_window "the main window" --name '^ZURUVAR \| Nuevo$'
main_seen=$(milliseconds)
main=$found
echo "smoke: the main window $((main_seen - launched)) ms after the start," \
  "$((main_seen - splash_seen)) ms after the splash showed"
# The splash's bars take 41 steps of 30 ms, then it waits 500 ms to hand
# over; its timers start with the process at the earliest, and no timer
# ends early.
timeline=$((41 * 30 + 500))
[ $((main_seen - launched)) -ge $timeline ] ||
  fail "the main window came $((main_seen - launched)) ms after the start, before the splash's $timeline ms"
# Generous, for a busy machine: the hand-over is not held up for seconds.
[ $((main_seen - splash_seen)) -le 20000 ] ||
  fail "the main window came $((main_seen - splash_seen)) ms after the splash"

# Typing goes to the window that has the focus: this one, activated through
# the window manager; the tool also waits until Windows has it in front.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
wait_for "the main window's focus" has_focus "$main"
wine "$tool" type "$title" $'Hola mundo 2012\nSigue' || fail "typing into the main window failed"
title='ZURUVAR | Hola mundo 2012'
wait_for "the typed title" named 'ZURUVAR \| Hola mundo 2012'
# The count bar: six values, then their six captions.
counts='22 14 4 2 4 2 CARACTERES LETRAS NÚMEROS ESPACIOS PALABRAS RENGLONES'
shows_counts() {
  wine "$tool" names "$title" 2>/dev/null | tr -d '\r' >"$work/names"
  grep -qxF "$counts" "$work/names"
}
wait_for "the counts of the typed text" shows_counts
rm -f "$work/names"
# The text box, as a UI Automation client in another process reads it.
element=$(wine "$tool" element "$title" 2>&1 | tr -d '\r')
[ "$element" = "50004 TextBox1 focus" ] ||
  fail "the text box's UI Automation element reads \"$element\", not an edit named TextBox1 with the focus"
if [ -n "$shots" ]; then
  wait_for "the main window's paint" wine "$tool" painted "$title"
  import -frame -window "$main" "$shots/windows-main-window.png"
fi

# The toolbar's buttons, at their places in the window's client area, with
# the window raised over any other.
click() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}

click "$main" 539 390  # Acerca
wait_for "the About box, in Spanish" named 'Acerca de Zuruvar'
xdotool key Escape
wait_for "the About box to close" sh -c "! xdotool search --onlyvisible --name 'Zuruvar\$'"

# A double click on "+" opens one window, the presses 100 ms apart or 250:
# its second press lands in the window the first one opened, over the
# pointer. Once the system's double-click time (500 ms) is past, no other
# window is coming.
double_click() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + $2)) $((Y + $3)) click --repeat 2 --delay "$4" 1
}
opened=0
for delay in 100 250; do
  double_click "$main" 267 390 "$delay"  # +
  opened=$((opened + 1))
  wait_for "the window of a double click on \"+\" ($delay ms)" windows_named 'ZURUVAR \| Nuevo' $opened
  sleep 1
  windows_named 'ZURUVAR \| Nuevo' $opened ||
    fail "a double click on \"+\" ($delay ms) opened $(xdotool search --onlyvisible --name '^ZURUVAR \| Nuevo$' | wc -l) windows in all, not $opened"
done
click "$main" 403 390  # Limpiar
wait_for "the emptied window" windows_named 'ZURUVAR \| Nuevo' $((opened + 1))

for window in $(xdotool search --onlyvisible --name '^ZURUVAR \| Nuevo$'); do
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key alt+F4
done
wait_for "the program to end" sh -c "! kill -0 $program"
wait "$program" || fail "the program ended with status $?"
echo "smoke: passed"
