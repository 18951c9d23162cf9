#!/usr/bin/env bash
# The installer under Wine, in a new prefix on an X server of its own: a
# silent install (/S) puts the program, its Start menu entry and its entry in
# the list of installed programs in place for the user; the installed program
# starts; the silent uninstaller takes all of it away again.
#   tests/windows/installer.sh Zuruvar-<version>-setup.exe
set -euo pipefail
source "$(dirname "$0")/display.sh"
setup=$(realpath "$1")

work=$(mktemp -d)
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  stop_started
  rm -rf "$work"
}
trap cleanup EXIT
start_x_server

export WINEPREFIX=$work/prefix WINEDEBUG=-all
wineboot -i >/dev/null 2>&1
user_dir=$(echo "$WINEPREFIX"/drive_c/users/*/AppData | head -1)
[ -d "$user_dir" ] || fail "no user folder in the new prefix"
program="$user_dir/Local/Programs/Zuruvar/Zuruvar.exe"
uninstaller="$user_dir/Local/Programs/Zuruvar/Uninstall.exe"
shortcut="$user_dir/Roaming/Microsoft/Windows/Start Menu/Programs/Zuruvar.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zuruvar'

wine "$setup" /S
wineserver -w
for file in "$program" "$uninstaller" "$shortcut"; do
  [ -f "$file" ] || fail "not installed: ${file#"$WINEPREFIX"/}"
done
registered=$(wine reg query "$key" 2>/dev/null | tr -d '\r')
for value in "DisplayName    REG_SZ    Zuruvar" "DisplayVersion    REG_SZ    3.01.0001" \
  "UninstallString    REG_SZ    \"C:\\users\\"; do
  grep -qF "$value" <<<"$registered" || fail "the uninstall entry lacks: $value"$'\n'"$registered"
done

wine "$program" >/dev/null 2>&1 &
started=$!
wait_for "the installed program's main window" sh -c "xdotool search --onlyvisible --name '^ZURUVAR \\| Nuevo$' | grep -q ."
kill "$started" 2>/dev/null || true
wineserver -k
wineserver -w

# The uninstaller copies itself away and runs from there: wait for its work.
wine "$uninstaller" /S
wait_for "the uninstaller to remove the program" sh -c "[ ! -e '$program' ]"
wineserver -w
for file in "$program" "$uninstaller" "$shortcut" "${program%/*}"; do
  [ ! -e "$file" ] || fail "left behind: ${file#"$WINEPREFIX"/}"
done
if wine reg query "$key" >/dev/null 2>&1; then fail "the uninstall entry is still there"; fi
echo "installer: passed"
