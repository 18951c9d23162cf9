#!/usr/bin/env bash
# Makes a Wine prefix for the Windows tests, once, and runs a command in it:
#   scripts/wine-prefix.sh PREFIX [COMMAND ARGUMENTS...]
# A new prefix gets Carlito, which has Calibri's metrics, as Calibri's
# replacement (Wine would take Liberation Sans), and fallbacks among Debian's
# fonts for the scripts Carlito lacks (applied once to older prefixes too). Programs that share a prefix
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
fallbacks=$WINEPREFIX/.zuruvar-fallback-fonts-1
if [ ! -e "$fallbacks" ]; then
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -e "$fallbacks" ]; then
    # Uniscribe's fallback for Devanagari is Mangal; East Asian text comes
    # from the fonts its names map to and from the fonts linked to the box's.
    replace() {
      wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$1" /t REG_SZ /d "$2" /f \
        >/dev/null 2>&1
    }
    replace Mangal "Lohit Devanagari"
    for face in SimSun "MS Song" "MS UI Gothic" "MS Gothic" PMingLiU Gulim "Microsoft YaHei"; do
      replace "$face" "WenQuanYi Micro Hei"
    done
    for face in Calibri Carlito; do
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "$face" /t REG_MULTI_SZ \
        /d 'wqy-microhei.ttc,WenQuanYi Micro Hei\0DejaVuSans.ttf,DejaVu Sans' /f >/dev/null 2>&1
    done
    wineserver -w
    touch "$fallbacks"
  fi
  exec 9>&-
fi
fallbacks=$WINEPREFIX/.zuruvar-fallback-fonts-2
if [ ! -e "$fallbacks" ]; then
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -e "$fallbacks" ]; then
    # The fonts linked to the box's: Liberation Sans first, for the
    # combining marks, Greek and Hebrew; DejaVu Sans for Arabic and symbols;
    # the CJK font last. Emoji from the fonts kept for the prefix alone
    # (scripts/install-deps.sh --windows), which Wine loads from the
    # system's font folder.
    for face in Calibri Carlito; do
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "$face" /t REG_MULTI_SZ \
        /d 'LiberationSans-Regular.ttf,Liberation Sans\0DejaVuSans.ttf,DejaVu Sans\0wqy-microhei.ttc,WenQuanYi Micro Hei' \
        /f >/dev/null 2>&1
    done
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/local/lib/zuruvar/wine-fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null ||
      echo "wine-prefix.sh: no emoji font for the prefix; run scripts/install-deps.sh --windows" >&2
    wineserver -w
    touch "$fallbacks"
  fi
  exec 9>&-
fi
[ $# -eq 0 ] || exec "$@"
