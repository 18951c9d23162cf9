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
# Runs a step of the prefix's making once: the first program to take the
# lock runs it and leaves the step's marker; the others wait for the lock,
# then find the marker.
once() {
  local marker=$WINEPREFIX/$1 step=$2
  [ -e "$marker" ] && return 0
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -e "$marker" ]; then
    "$step"
    wineserver -w
    touch "$marker"
  fi
  exec 9>&-
}

replace() {
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$1" /t REG_SZ /d "$2" /f \
    >/dev/null 2>&1
}

link_to_the_box_font() {
  for face in Calibri Carlito; do
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
      /v "$face" /t REG_MULTI_SZ /d "$1" /f >/dev/null 2>&1
  done
}

make_prefix() {
  wineboot -i >/dev/null 2>&1
  replace Calibri Carlito
}

# Uniscribe's fallback for Devanagari is Mangal; East Asian text comes from
# the fonts its names map to and from the fonts linked to the box's.
add_script_fallbacks() {
  replace Mangal "Lohit Devanagari"
  for face in SimSun "MS Song" "MS UI Gothic" "MS Gothic" PMingLiU Gulim "Microsoft YaHei"; do
    replace "$face" "WenQuanYi Micro Hei"
  done
  link_to_the_box_font 'wqy-microhei.ttc,WenQuanYi Micro Hei\0DejaVuSans.ttf,DejaVu Sans'
}

# The fonts linked to the box's: Liberation Sans first, for the combining
# marks, Greek and Hebrew; DejaVu Sans for Arabic and symbols; the CJK font
# last. Emoji from the fonts kept for the prefix alone
# (scripts/install-deps.sh --windows), which Wine loads from the system's
# font folder.
add_mark_and_emoji_fallbacks() {
  link_to_the_box_font \
    'LiberationSans-Regular.ttf,Liberation Sans\0DejaVuSans.ttf,DejaVu Sans\0wqy-microhei.ttc,WenQuanYi Micro Hei'
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/local/lib/zuruvar/wine-fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null ||
    echo "wine-prefix.sh: no emoji font for the prefix; run scripts/install-deps.sh --windows" >&2
}

once .zuruvar-test-prefix make_prefix
once .zuruvar-fallback-fonts-1 add_script_fallbacks
once .zuruvar-fallback-fonts-2 add_mark_and_emoji_fallbacks
[ $# -eq 0 ] || exec "$@"
