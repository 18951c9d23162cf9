#!/usr/bin/env bash
# Runs a Windows program under Wine at a given DPI, in a prefix of that DPI
# kept in the build folder (made on first use), the DPI in ZURUVAR_TEST_DPI:
#   tests/windows/at_dpi.sh 144 prefix-folder program.exe arguments...
set -euo pipefail
dpi=$1
export WINEPREFIX=$2
shift 2
export WINEDEBUG=-all ZURUVAR_TEST_DPI=$dpi
"$(dirname "$0")/../../scripts/wine-prefix.sh" "$WINEPREFIX"
if [ ! -e "$WINEPREFIX/.dpi-$dpi" ]; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.dpi-$dpi"
fi
exec wine "$@"
