#!/usr/bin/env bash
# Draws the application icon's images from res/icon.svg: one PNG for each size,
# for the Linux icon theme and the icon compiled into the program, and one .ico
# holding all of them for Windows. The images are committed beside this script:
# run it again after editing the drawing. An argument writes them elsewhere.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/icons}
sizes=(16 20 24 32 40 48 64 72 96 128 256)

mkdir -p "$out"
bitmaps=()
for size in "${sizes[@]}"; do
  png="$out/zuruvar-$size.png"
  rsvg-convert --width "$size" --height "$size" --format png --output "$png" "$here/icon.svg"
  if [ "$size" -lt 256 ]; then
    bitmaps+=("$png")
  fi
done

# Every Windows loader reads bitmap entries; the 256-pixel one stays PNG, as
# Windows expects at that size, which keeps the file small.
icotool --create --output "$out/zuruvar.ico" "${bitmaps[@]}" --raw "$out/zuruvar-256.png"
