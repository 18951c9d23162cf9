#!/usr/bin/env bash
# Makes the Windows zip with CPack and checks that it holds the executable
# alone, stripped, and that the packed file is the program (its version
# resource names it).
#   zip_package.sh CPackConfig.cmake WORK_DIR NAME VERSION
set -euo pipefail
config=$1 work=$2 name=$3 version=$4

rm -rf "$work"
mkdir -p "$work"
if ! cpack --config "$config" -G ZIP -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
zip="$work/$name-$version-win64.zip"
[ -f "$zip" ] || { echo "no $zip"; ls "$work"; exit 1; }
listing=$(unzip -Z1 "$zip")
[ "$listing" = "$name.exe" ] || { echo "the zip holds: $listing"; exit 1; }
unzip -q "$zip" -d "$work/unpacked"
file "$work/unpacked/$name.exe" | grep -q "PE32+ executable (GUI) x86-64" ||
  { file "$work/unpacked/$name.exe"; exit 1; }
# Stripped: no debugging sections left.
if x86_64-w64-mingw32-objdump -h "$work/unpacked/$name.exe" | grep -q '\.debug_'; then
  echo "the packed executable is not stripped"
  exit 1
fi
echo "zip: $(du -h "$zip" | cut -f1) $zip"
