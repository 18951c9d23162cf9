#!/usr/bin/env bash
# The Windows program end to end under Wine, on an X server of its own with a
# window manager, in a new Wine prefix:
#   tests/windows/smoke.sh path/to/Zuruvar.exe [screenshot-folder]
# The splash shows (borderless, off the taskbar), the main window "ZURUVAR |
# Nuevo" follows, typing counts and retitles it, closing it ends the process.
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
wineboot -i >/dev/null 2>&1
# Carlito has Calibri's metrics; Wine would take Liberation Sans.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Calibri /t REG_SZ /d Carlito /f \
  >/dev/null 2>&1
echo "smoke: a new prefix in $((SECONDS - started)) s"

started=$SECONDS
wine "$exe" >"$work/program.log" 2>&1 &
program=$!

# Each prints the window's id, and fails while there is none.
splash_window() { xdotool search --onlyvisible --class 'zuruvar.exe' 2>/dev/null | head -1 | grep .; }
main_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 | grep .; }

wait_for "the splash" splash_window
splash=$(splash_window)
xprop -id "$splash" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the splash has a taskbar entry"
[ -n "$shots" ] && sleep 0.5 && import -window "$splash" "$shots/windows-splash.png"

wait_for "the main window" main_window 'ZURUVAR | Nuevo'
echo "smoke: the main window after $((SECONDS - started)) s"
main=$(main_window 'ZURUVAR | Nuevo')
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool type --delay 20 'Hola mundo 2012'
xdotool key Return
xdotool type --delay 20 'Sigue'
wait_for "the typed title" main_window 'ZURUVAR | Hola mundo 2012'
[ -n "$shots" ] && sleep 0.5 && import -frame -window "$main" "$shots/windows-main-window.png"

xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key alt+F4
wait_for "the program to end" sh -c "! kill -0 $program"
wait "$program" || fail "the program ended with status $?"
echo "smoke: passed"
