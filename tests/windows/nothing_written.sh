#!/usr/bin/env bash
# The Windows program through a session under Wine, in a new prefix: started,
# typed into, pasted into, "+", "Acerca", every window closed. Its own calls
# that write a file or the registry, start a program or open a socket must
# not happen, and nothing of it may be left running.
#   with_desktop tests/windows/nothing_written.sh path/to/Zuruvar.exe path/to/smoke_tool.exe
#
# The program's calls are told apart from Wine's by Wine's relay trace: each
# "Call DLL.Function(...) ret=ADDRESS" line says where the call returns to,
# and only the calls of the program's process (+pid) returning into the
# program's own image (its place from +loaddll, its size from the PE header)
# are its own: Wine's programs started beside it have images at the same
# place in processes of their own. Wine's DLLs write the
# prefix's registry and files on their own account, which is no fault of the
# program. The trace covers the functions that write, start or connect, in
# kernel32, advapi32, shell32, the C runtime and ws2_32 (RelayInclude), and
# RegisterClassExW, which the program does call: the check must see that one.
set -euo pipefail

source "$(dirname "$0")/waiting.sh"
exe=$(realpath "$1")
tool=$(realpath "$2")

work=$(mktemp -d)
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  [ -n "${clipboard:-}" ] && kill "$clipboard" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export WINEPREFIX=$work/prefix WINEDEBUG=-all
"$(dirname "$0")/../../scripts/wine-prefix.sh" "$WINEPREFIX"

# Wine forwards most of kernel32's and advapi32's file and registry
# functions to kernelbase, where the trace names them.
functions=()
for function in CreateFileA CreateFileW CreateFile2 CreateDirectoryA CreateDirectoryW \
  CreateDirectoryExW CopyFileW CopyFileExW MoveFileW MoveFileExW DeleteFileA DeleteFileW \
  CreateNamedPipeW CreateProcessA CreateProcessW CreateProcessAsUserW WinExec; do
  functions+=("kernel32.$function" "kernelbase.$function")
done
for function in RegCreateKeyA RegCreateKeyW RegCreateKeyExA RegCreateKeyExW RegSetValueA \
  RegSetValueW RegSetValueExA RegSetValueExW RegSetKeyValueW RegDeleteKeyW RegDeleteKeyExW \
  RegDeleteValueW RegDeleteTreeW; do
  functions+=("advapi32.$function" "kernelbase.$function")
done
functions+=(shell32.ShellExecuteA shell32.ShellExecuteW shell32.ShellExecuteExW)
for function in fopen _wfopen _open _wopen _creat _wcreat _mkdir _wmkdir rename _wrename remove \
  _wremove _unlink _wunlink system _wsystem; do
  functions+=("msvcrt.$function")
done
functions+=(ws2_32.socket ws2_32.WSASocketW ws2_32.connect user32.RegisterClassExW)
writes=$(IFS=';'; echo "${functions[*]}")
wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d "$writes" /f \
  >/dev/null 2>&1
wineserver -w

WINEDEBUG=+pid,+loaddll,+relay wine "$exe" 2>"$work/trace" >/dev/null &
program=$!

named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 | grep -q .; }
windows_named() { [ "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l)" -eq "$2" ]; }
# xdotool's search walks the window tree and fails with BadWindow when a
# window goes away during the walk, as the splash does at the hand-over: the
# main window is asked for again until a search answers.
main=""
main_window_found() {
  main=$(xdotool search --onlyvisible --name '^ZURUVAR \| Nuevo$' 2>/dev/null | head -1) && [ -n "$main" ]
}
wait_for "the main window" main_window_found
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
wait_for "the main window's focus" has_focus "$main"
wine "$tool" type 'ZURUVAR | Nuevo' 'Hola ' || fail "typing into the main window failed"
wait_for "the typed title" named 'ZURUVAR \| Hola '

# The paste comes from the X clipboard, which Wine hands the program as
# CF_UNICODETEXT.
printf 'mundo' >"$work/pasted"
xclip -quiet -selection clipboard "$work/pasted" >/dev/null 2>&1 &
clipboard=$!
wait_for "the clipboard" sh -c '[ "$(xclip -o -selection clipboard)" = mundo ]'
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^ZURUVAR \| Hola $' | head -1)" \
  >/dev/null 2>&1 || true
xdotool key ctrl+v
wait_for "the pasted title" named 'ZURUVAR \| Hola mundo'

# click NAME X Y: the window of that name, found again (a window manager may
# frame it anew), at a place of its client area.
click() {
  local X Y WIDTH HEIGHT SCREEN WINDOW geometry window
  window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) || return 1
  eval "$geometry"
  xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}
pasted='ZURUVAR \| Hola mundo'
wait_for "a click on \"Acerca\"" click "$pasted" 539 390
wait_for "the About box" named 'Acerca de Zuruvar'
xdotool key Escape
wait_for "the About box to close" sh -c "! xdotool search --onlyvisible --name 'Zuruvar\$'"
wait_for "a click on \"+\"" click "$pasted" 267 390
wait_for "the window of \"+\"" windows_named 'ZURUVAR \| Nuevo' 1

for window in $(xdotool search --onlyvisible --name '^ZURUVAR \|'); do
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key alt+F4
done
wait_for "the program to end" sh -c "! kill -0 $program"
wait "$program" || fail "the program ended with status $?"
# Once the program is gone, Wine's own processes of the prefix end with
# wineserver; anything the program started would keep it alive.
timeout 30 wineserver -w || fail "a process is left running in the prefix after the program ended"

# Where the program's image lies, and in which process: "PID:TID:trace:
# loaddll:... Loaded L"...\Zuruvar.exe" at BASE".
loaded=$(grep -m1 -i 'Loaded L".*zuruvar\.exe" at ' "$work/trace") ||
  fail "the trace does not say where the program was loaded"
base=$(sed -E 's/.* at ([0-9a-fA-F]+).*/\1/' <<<"$loaded")
pid=${loaded%%:*}
size=$(objdump -p "$exe" | awk '/SizeOfImage/ {print $2}')
own() {
  local line ret
  while IFS= read -r line; do
    [[ $line == "$pid:"*"Call "*" ret="* ]] || continue
    ret=${line##* ret=}
    ret=${ret%%[^0-9a-fA-F]*}
    if ((16#$ret >= 16#$base && 16#$ret < 16#$base + 16#$size)); then printf '%s\n' "$line"; fi
  done <"$work/trace"
}
own >"$work/own"
grep -q 'Call user32.RegisterClassExW(' "$work/own" ||
  fail "the trace shows none of the program's own calls (RegisterClassExW as it starts)"
if grep -v 'Call user32.RegisterClassExW(' "$work/own" | grep -q .; then
  grep -v 'Call user32.RegisterClassExW(' "$work/own" | sed 's/^/the program called: /' >&2
  fail "the program wrote, started or connected"
fi
echo "nothing written: the program's own calls were $(wc -l <"$work/own") About box, nothing else"
