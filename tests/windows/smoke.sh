#!/usr/bin/env bash
# The Windows program end to end under Wine, on an X server of its own with a
# window manager, in a new Wine prefix:
#   tests/windows/smoke.sh path/to/Zuruvar.exe [screenshot-folder]
# The splash shows (borderless, off the taskbar), the main window "ZURUVAR |
# Nuevo" follows, typing counts and retitles it, "Acerca" opens the shell's
# About box, "+" a second window, "Limpiar" empties the first, and closing
# both ends the process.
# With a folder, it writes windows-splash.png and windows-main-window.png
# there.
set -euo pipefail

source "$(dirname "$0")/display.sh"
exe=$(realpath "$1")
shots=${2:-}

work=$(mktemp -d)
cleanup() {
  [ -s "$work/program.log" ] && sed 's/^/program: /' "$work/program.log" >&2
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  stop_started
  rm -rf "$work"
}
trap cleanup EXIT

start_x_server
start_window_manager

started=$SECONDS
export WINEPREFIX=$work/prefix WINEDEBUG=-all
"$(dirname "$0")/../../scripts/wine-prefix.sh" "$WINEPREFIX"
echo "smoke: a new prefix in $((SECONDS - started)) s"

started=$SECONDS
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

find_window "the splash" --class 'zuruvar.exe'
splash=$found
xprop -id "$splash" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the splash has a taskbar entry"
[ -n "$shots" ] && sleep 0.5 && import -window "$splash" "$shots/windows-splash.png"

find_window "the main window" --name '^ZURUVAR \| Nuevo$'
echo "smoke: the main window after $((SECONDS - started)) s"
main=$found
# Typing goes to the window that has the focus: wait until it is this one.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
wait_for "the main window's focus" has_focus "$main"
xdotool type --delay 20 'Hola mundo 2012'
xdotool key Return
xdotool type --delay 20 'Sigue'
wait_for "the typed title" named 'ZURUVAR \| Hola mundo 2012'
[ -n "$shots" ] && sleep 0.5 && import -frame -window "$main" "$shots/windows-main-window.png"

# The toolbar's buttons, at their places in the window's client area, with
# the window raised over any other.
click() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}

click "$main" 539 390  # Acerca
wait_for "the About box" named '(About|Acerca de) Zuruvar'
xdotool key Escape
wait_for "the About box to close" sh -c "! xdotool search --onlyvisible --name 'Zuruvar\$'"

click "$main" 267 390  # +
find_window "a second window" --name '^ZURUVAR \| Nuevo$'
second=$found
click "$main" 403 390  # Limpiar
wait_for "the emptied window" windows_named 'ZURUVAR \| Nuevo' 2

for window in "$second" "$main"; do
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key alt+F4
done
wait_for "the program to end" sh -c "! kill -0 $program"
wait "$program" || fail "the program ended with status $?"
echo "smoke: passed"
