#!/usr/bin/env bash
# The Windows release under Wine, in a new prefix, on the display and window
# manager it is run on (with_desktop, as CTest runs it):
#   with_desktop tests/windows/installer.sh OBJDUMP ZIP INSTALLER EXE APP_ID NAME VERSION_TEXT
#                PUBLISHER COMMENT CONTACT SMOKE_TOOL FINISH_PICTURE
# OBJDUMP reads Windows executables; EXE is the released program; the rest is
# the program's version data, the tool that reads a window's texts
# (smoke_tool.exe) and the installer's finish page picture. The program needs no DLL but the system's; the
# zip holds it and nothing else; the installer speaks Spanish. A silent
# install puts the program, its uninstaller, the Start menu shortcut and the
# entry of the list of installed programs in place; the shortcut starts the
# program; while it runs, the installer ends with an error and the
# uninstaller removes nothing; once it ends, the quiet uninstall command of
# that entry removes all of it.
set -euo pipefail

source "$(dirname "$0")/waiting.sh"
objdump=$1 zip=$(realpath "$2") installer=$(realpath "$3") exe=$4 app_id=$5 name=$6 version=$7
publisher=$8 comment=$9 contact=${10} tool=$(realpath "${11}") picture=${12}
exe_name=${exe##*/}
uninstaller_name=Desinstalar.exe

work=$(mktemp -d)
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# CMake reads zips, with no unzip needed.
listing=$(cmake -E tar tf "$zip")
[ "$listing" = "$exe_name" ] || fail "the zip holds '$listing', not $exe_name alone"
mkdir "$work/unzipped"
(cd "$work/unzipped" && cmake -E tar xf "$zip")
cmp -s "$work/unzipped/$exe_name" "$exe" || fail "the zipped $exe_name is not the released one"

# Wine elevates nothing, so the request for no administrator is read from the
# installer's manifest.
grep -aq 'level="asInvoker"' "$installer" || fail "the installer asks for more than the user's rights"
grep -aq '>PerMonitorV2,System<' "$installer" || fail "the installer is not per-monitor DPI aware"
# Sharp at 192 DPI: drawn at twice the finish page's 164 x 314 pixels.
[ "$(identify -format '%wx%h' "$picture")" = 328x628 ] ||
  fail "the finish page picture is $(identify -format '%wx%h' "$picture"), not 328x628"

export WINEPREFIX=$work/prefix WINEDEBUG=-all
# Wine would copy the Start menu shortcut into this machine's own menu.
export WINEDLLOVERRIDES=winemenubuilder.exe=d
wineboot -i >/dev/null 2>&1

# A new prefix holds the system's DLLs and nothing else.
system32=$WINEPREFIX/drive_c/windows/system32
imports=$("$objdump" -p "$exe" | sed -n 's/^\tDLL Name: //p')
[ -n "$imports" ] || fail "no imported DLL read from $exe"
for dll in $imports; do
  [ -f "$system32/${dll,,}" ] || fail "$exe_name needs $dll, which Windows does not have"
done
# Windows 10's DPI calls are looked up when needed: imported, they would keep
# the program from starting on the older systems its header names.
newer=$("$objdump" -p "$exe" | grep -oE '\b[A-Za-z]*(ForDpi|DpiForWindow|DpiForSystem|DpiAwarenessContext)[A-Za-z]*\b' |
  sort -u | paste -sd ' ' || true)
[ -z "$newer" ] || fail "$exe_name imports Windows 10's $newer"

windows_variable() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unix_path() { winepath -u "$1" 2>/dev/null; }
# Waits until no program of the prefix runs (an uninstaller runs on as a copy
# of itself in the temporary folder).
wait_for_wine() { timeout "$limit" wineserver -w || fail "gave up waiting for $1 to end"; }

install_dir="$(windows_variable LOCALAPPDATA)\\Programs\\$name"
uninstaller="$install_dir\\$uninstaller_name"
shortcut="$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\$name.lnk"
key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$app_id"

# Shown, it speaks Spanish; closed on its first page, it writes nothing.
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 | grep .; }
wine "$installer" >/dev/null 2>&1 &
shown=$!
wait_for "the installer's window in Spanish" window_named "Instalación de $name ?"
xdotool windowactivate --sync "$(window_named "Instalación de $name ?")" >/dev/null 2>&1 || true
xdotool key alt+F4
wait_for "the installer to close" sh -c "! kill -0 $shown"
wait "$shown" || true
[ ! -e "$(unix_path "$install_dir")" ] || fail "the installer closed at once wrote $install_dir"

wine "$installer" /S || fail "the silent install ended with status $?"
wait_for_wine "the install"

installed=$(unix_path "$install_dir")
files=$(ls -A "$installed" | sort | paste -sd ' ')
expected_files=$(printf '%s\n' "$exe_name" "$uninstaller_name" | sort | paste -sd ' ')
[ "$files" = "$expected_files" ] || fail "$install_dir holds '$files', not '$expected_files'"
cmp -s "$installed/$exe_name" "$exe" || fail "the installed $exe_name is not the released one"
[ -f "$(unix_path "$shortcut")" ] || fail "no shortcut $shortcut"

# `reg query` prints a value a line: four spaces, name, four, type, four, data.
declare -A values
while IFS= read -r line; do
  line=${line%$'\r'}
  if [[ $line =~ ^\ {4}([^\ ]+)\ {4}(REG_[A-Z_]+)\ {4}(.*)$ ]]; then
    values[${BASH_REMATCH[1]}]="${BASH_REMATCH[2]} ${BASH_REMATCH[3]}"
  fi
done < <(wine reg query "$key" 2>/dev/null)
declare -A expected=(
  [DisplayName]="REG_SZ $name"
  [DisplayVersion]="REG_SZ $version"
  [Publisher]="REG_SZ $publisher"
  [DisplayIcon]="REG_SZ $install_dir\\$exe_name,0"
  [InstallLocation]="REG_SZ $install_dir"
  [UninstallString]="REG_SZ \"$uninstaller\""
  [QuietUninstallString]="REG_SZ \"$uninstaller\" /S"
  [Comments]="REG_SZ $comment"
  [Contact]="REG_SZ $contact"
  [HelpLink]="REG_SZ mailto:$contact"
  [NoModify]="REG_DWORD 0x1"
  [NoRepair]="REG_DWORD 0x1"
)
for value in "${!expected[@]}"; do
  [ "${values[$value]:-nothing}" = "${expected[$value]}" ] ||
    fail "$key\\$value holds '${values[$value]:-nothing}', not '${expected[$value]}'"
done
# The day of the install, by the local clock.
[[ ${values[InstallDate]:-} =~ ^REG_SZ\ ([0-9]{8})$ ]] || fail "InstallDate is '${values[InstallDate]:-nothing}'"
[ "${BASH_REMATCH[1]}" = "$(date +%Y%m%d)" ] || [ "${BASH_REMATCH[1]}" = "$(date -d '1 hour ago' +%Y%m%d)" ] ||
  fail "InstallDate is ${BASH_REMATCH[1]}, not today"
# In KiB, rounded either way.
[[ ${values[EstimatedSize]:-} =~ ^REG_DWORD\ 0x([0-9a-f]+)$ ]] || fail "no EstimatedSize in $key"
estimated=$((16#${BASH_REMATCH[1]}))
bytes=$(cat "$installed"/* | wc -c)
[ $((estimated * 1024)) -gt $((bytes - 2048)) ] && [ $((estimated * 1024)) -lt $((bytes + 2048)) ] ||
  fail "EstimatedSize says $estimated KiB for $bytes bytes"

main_window() { window_named 'ZURUVAR \| Nuevo'; }
wine start "$shortcut" || fail "the shortcut does not start"
wait_for "the installed program's main window" main_window

# While the program runs, neither the installer nor the uninstaller goes on.
if wine "$installer" /S >/dev/null 2>&1; then
  fail "the installer went on while the program ran"
fi
cmp -s "$installed/$exe_name" "$exe" || fail "the refused install changed the program"
# Shown, the installer asks the user to close it, in "usted" as all its
# texts: past the folder page (Return, "Instalar"), then cancelled.
wine "$installer" >/dev/null 2>&1 &
shown=$!
wait_for "the installer's window" window_named "Instalación de $name ?"
xdotool windowactivate --sync "$(window_named "Instalación de $name ?")" >/dev/null 2>&1 || true
xdotool key Return
question="$name está abierto: ciérrelo y pulse Reintentar."
asks() {
  wine "$tool" texts "Instalación de $name" 2>/dev/null | tr -d '\r' >"$work/texts"
  grep -qxF "$question" "$work/texts"
}
deadline=$((SECONDS + limit))
until asks; do
  [ $SECONDS -lt $deadline ] ||
    fail "no question \"$question\" from the installer; its texts: $(paste -sd '|' "$work/texts")"
  sleep 0.1
done
kill "$shown" 2>/dev/null || true
wait "$shown" 2>/dev/null || true
# The uninstaller removes nothing. With "_?=" it runs in place, not as a
# copy, so its status is its own.
if wine "$uninstaller" /S "_?=$install_dir" >/dev/null 2>&1; then
  fail "the uninstaller went on while the program ran"
fi
[ -f "$installed/$exe_name" ] && [ -f "$installed/$uninstaller_name" ] ||
  fail "the refused uninstall removed files: $(ls -A "$installed" | paste -sd ' ')"
[ -f "$(unix_path "$shortcut")" ] || fail "the refused uninstall removed the shortcut"
wine reg query "$key" >/dev/null 2>&1 || fail "the refused uninstall removed the entry $key"

main=$(main_window)
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key alt+F4
wait_for_wine "the program"

# The list of installed programs runs what it was given, as it was given.
[[ ${values[QuietUninstallString]#REG_SZ } =~ ^\"([^\"]+)\"\ (.+)$ ]] ||
  fail "QuietUninstallString is no quoted program and its arguments"
# shellcheck disable=SC2086 # the arguments, one word each
wine "${BASH_REMATCH[1]}" ${BASH_REMATCH[2]} || fail "the quiet uninstall ended with status $?"
wait_for_wine "the uninstall"

[ ! -e "$installed" ] || fail "$install_dir is left: $(ls -A "$installed" | paste -sd ' ')"
[ ! -e "$(unix_path "$shortcut")" ] || fail "the shortcut $shortcut is left"
! wine reg query "$key" >/dev/null 2>&1 || fail "the entry $key is left"
echo "installer: passed"
