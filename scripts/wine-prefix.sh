#!/usr/bin/env bash
# Makes a Wine prefix for the Windows tests, once, and runs a command in it:
#   scripts/wine-prefix.sh PREFIX [COMMAND ARGUMENTS...]
# A new prefix gets Carlito, which has Calibri's metrics, as Calibri's
# replacement (Wine would take Liberation Sans). Programs that share a prefix
# may start together (the build's own tools): the first makes it, the others
# wait for it.
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=${WINEDEBUG:--all}
made=$WINEPREFIX/.zuruvar-test-prefix
if [ ! -e "$made" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -e "$made" ]; then
    wineboot -i >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Calibri /t REG_SZ /d Carlito /f \
      >/dev/null 2>&1
    wineserver -w
    touch "$made"
  fi
  exec 9>&-
fi
[ $# -eq 0 ] || exec "$@"
